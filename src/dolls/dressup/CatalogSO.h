#pragma once
#include <memory>
#include <string>
#include <vector>

#include "dolls/dressup/SpriteRef.h"
#include "engine/scene/Math.h"

// One dress-up catalogue (clothes, hair, hats, hand accessories...). Loaded from
// "Data/Catalog/<name>" by CatalogLoader; the record's object name ("Clothes", "Hair",
// "Hat") is what stored unlock keys and the screen's catalogue index use, not CatalogName.
class CatalogSO {
public:
    // The body slot a catalogue's items occupy; the model's slot table is indexed by it.
    enum class SLOT_ID {
        DEFAULT = 0, HAIR_FRONT = 1, HAIR_BACK = 2, EYES = 3, EYE_BROW = 4, LIP = 5, HAT = 6,
        NECK = 7, HEAD_EXTRA = 8, UPPER = 9, INNER_UPPER = 10, LOWER = 11, INNER_LOWER = 12,
        JACKET = 13, SHOE = 14, SOCK = 15, BACK = 16, BODY_EXTRA = 17, CLOTHES = 18, ACC_HAND = 19
    };
    static constexpr int SLOT_COUNT = 20;

    CatalogSO() = default;
    CatalogSO(std::string objectName, int catalogId, std::string catalogName, SLOT_ID slot)
        : _name(std::move(objectName)), _catalogID(catalogId), _catalogName(std::move(catalogName)), _slotID(slot) {}

    const std::string& Name() const { return _name; }
    // The resource path it was loaded from ("Data/Catalog/Clothes"); empty for one made in code.
    const std::string& Path() const { return _path; }
    int CatalogID() const { return _catalogID; }
    const std::string& CatalogName() const { return _catalogName; }
    int LayerIndex() const { return _layerIndex; }
    const std::vector<engine::Color>& ColorPalette() const { return _colorPalette; }
    SLOT_ID SlotID() const { return _slotID; }
    const SpriteRef& Preview() const { return _preview; }

    // The authoring tool names a catalogue it makes.
    void OnCreate(std::string name) { _catalogName = std::move(name); }

private:
    friend class CatalogLoaderAccess;  // the loader fills the fields
    std::string _name;
    std::string _path;
    int _catalogID = 0;
    std::string _catalogName;
    int _layerIndex = 0;
    std::vector<engine::Color> _colorPalette;
    SLOT_ID _slotID = SLOT_ID::DEFAULT;
    SpriteRef _preview;
};

using CatalogSOPtr = std::shared_ptr<const CatalogSO>;
