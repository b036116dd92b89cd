#pragma once
#include <memory>
#include <string>
#include <vector>

#include "dolls/dressup/AttachmentInfo.h"
#include "dolls/dressup/CatalogSO.h"
#include "dolls/dressup/SpriteRef.h"

// One catalogue item: the id a doll receives for its dress, hair, hat or accessory (0 = none),
// its pictures, its placement on a slot model, what it covers and how it is unlocked.
// Loaded records are shared and never change; painted dresses are made at run time with
// OnCreate and belong to whoever made them.
class ItemSO {
public:
    // Stored as 0, 2 and 3; any other stored value reads as NONE (see LockTypeFromStored).
    enum class LOCK_TYPE { NONE = 0, ADS = 2, BONUS = 3 };
    enum class RENDER_TYPE { SPRITE = 0, SPINE = 1, GAME_OBJECT = 2 };

    static LOCK_TYPE LockTypeFromStored(long long value);

    ItemSO() = default;

    // The record's object name: the daily-bonus unlock key of a BONUS item.
    const std::string& Name() const { return _name; }
    // The item file it was loaded from ("Data/ItemData/Clothes"); empty when made at run time.
    const std::string& SourceFile() const { return _sourceFile; }
    int ItemID() const { return _itemID; }
    const CatalogSOPtr& Catalog() const { return _catalog; }
    // The button picture when it differs from the first main texture.
    const SpriteRef& PreviewTexture() const { return _previewTexture; }
    const std::vector<SpriteRef>& MainTexture() const { return _mainTexture; }
    // The button picture: the preview when set, else the first main texture, else null.
    engine::SpritePtr ButtonPicture() const;
    RENDER_TYPE RenderType() const { return _renderType; }
    int LayerOffset() const { return _layerOffset; }
    engine::Vec3 Position() const { return _position; }
    engine::Vec3 Rotation() const { return _rotation; }
    engine::Vec3 Scale() const { return _scale; }
    engine::Color ItemColor() const { return _itemColor; }
    const std::vector<AttachmentInfo>& Attachment() const { return _attachment; }
    const std::vector<CatalogSOPtr>& Conflict() const { return _conflict; }
    LOCK_TYPE LockType() const { return _lockType; }
    const std::string& ExtraData() const { return _extraData; }
    engine::Color ColorHair() const { return _colorHair; }

    // A record made at run time: a painted dress offered by the dress-up screen, or a new
    // item of the authoring tool. Its main texture is the one picture given; it is named
    // after its catalogue and id ("Clothes_36") so a button can be named after it.
    void OnCreate(int id, CatalogSOPtr catalogData, engine::SpritePtr defaultImg);

private:
    friend class CatalogLoaderAccess;  // the loader fills the fields
    std::string _name;
    std::string _sourceFile;
    int _itemID = 0;
    CatalogSOPtr _catalog;
    SpriteRef _previewTexture;
    std::vector<SpriteRef> _mainTexture;
    RENDER_TYPE _renderType = RENDER_TYPE::SPRITE;
    int _layerOffset = 0;
    engine::Vec3 _position{0, 0, 0};
    engine::Vec3 _rotation{0, 0, 0};
    engine::Vec3 _scale{1, 1, 1};
    engine::Color _itemColor = engine::Color::White();
    std::vector<AttachmentInfo> _attachment;
    std::vector<CatalogSOPtr> _conflict;
    LOCK_TYPE _lockType = LOCK_TYPE::NONE;
    std::string _extraData;
    engine::Color _colorHair = engine::Color::Clear();
};

using ItemSOPtr = std::shared_ptr<const ItemSO>;
