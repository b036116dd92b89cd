#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Const.h"
#include "core/Singleton.h"
#include "engine/content/TemplateRef.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "room/SingleHandler.h"

class Item;
class Room;

// The hub of room play: opens a castle's room, holds the open room with its items and dolls,
// the global flags items and props consult, and the painted-dress pictures, skeleton
// templates and materials. A Singleton placed in the game scene.
//
// Screens that do not exist yet are reached through hooks, each holding at most one
// handler and doing nothing without one: ShowNextCastle and DestroyDataSelectRoom (the
// screen navigator), LoadDress (the painting screen), IconSetData (the emotion icon widget,
// called on the icon's node) and ActiveButton (the gameplay screen).
class GamesManager : public Singleton<GamesManager> {
public:
    static constexpr float ORIGIN_SIZE_CAMERA = 6;
    static constexpr float PICTURE_PIXELS_PER_UNIT = 128;
    // A larger painted picture is unreadable (skipped, the file left alone); a full-canvas
    // picture is well under 4 MB.
    static constexpr std::uintmax_t MAX_PICTURE_BYTES = 8u << 20;

    // The dolls of the open room in template order (each doll joins while the room is built).
    std::vector<engine::Ref<Item>> ListDolls;
    // Painted pictures by slot: element id - 35 is dress id's picture, null when it has none.
    // Always COUNT_DRESS_DRAW long, so a missing file never moves another painting into its slot.
    std::vector<engine::SpritePtr> ListSpriteDressCustom = std::vector<engine::SpritePtr>(Const::COUNT_DRESS_DRAW);
    std::vector<engine::Ref<Item>> ListItem;
    bool IsDressUp = false;
    int RoomIndex = 0;
    bool IsOnStage = false;
    bool IsLoading = false;
    bool IsClickRoom = false;
    bool IsOpenSettings = false;
    engine::Ref<Room> CurrentRoom;  // the open room; empty once it is destroyed
    bool IsDragIcon = false;
    bool IsDinamic = false;
    bool IsDragItem = false;
    std::vector<engine::TemplateRef> RoomData;  // one room template per castle index
    float OriginSizeCamera = ORIGIN_SIZE_CAMERA;

    // Static requests the gameplay screen answers.
    static inline SingleHandler<> DrawDress;
    static inline SingleHandler<int> DressUpSelectedDoll;
    static inline SingleHandler<> DressUp;
    static inline SingleHandler<> ShowHand;
    static inline SingleHandler<> DisableHand;
    // Hooks into screens built elsewhere.
    static inline SingleHandler<> ShowNextCastle;
    static inline SingleHandler<> DestroyDataSelectRoom;
    static inline SingleHandler<int> LoadDress;
    static inline SingleHandler<engine::Node&, int, engine::SpritePtr> IconSetData;
    static inline SingleHandler<> ActiveButton;

    void Awake() override;
    void OnDestroy() override;

    const std::vector<engine::TemplateRef>& ListSkeletons() const { return _listSkeleton; }
    std::vector<engine::MaterialPtr>& ListMaterial() { return _listMaterial; }
    std::vector<engine::TemplateRef>& ListSkeletonsMutable() { return _listSkeleton; }
    std::vector<engine::SpritePtr>& SpriteIcons() { return _spriteIcons; }
    engine::Node* RoomParent() const { return _roomParent.Get(); }
    void SetRoomParent(engine::Node* parent) { _roomParent = parent; }
    engine::Node* CurrentIcon() const { return _currentIcon.Get(); }
    void SetTemplateIcon(engine::TemplateRef t) { _templateIcon = std::move(t); }
    void SetUnlockEff(engine::TemplateRef t) { _unlockEff = std::move(t); }
    // The item with this id in the open room, or null.
    Item* ItemById(int id) const;

    void LoadDataRoom(int idRoom);
    void LoadRoom(int roomIndex);
    void ResetRoomParent();
    void SaveDataRoom();
    void ActiveCurrentRoom(bool isActive);
    void DragItem(bool isDrag);
    void CheckShowNextCastle();
    void ShowEff(engine::Node* pos);
    void LoadSpriteSistantDataPath(const std::function<void()>& callback);
    static engine::SpritePtr LoadSprite(const std::string& path);
    // The painted-dress skeleton template for dress id 35.., or none (the doll puts it on).
    const engine::TemplateRef* SetSpineForDoll(int idDress) const;
    void LoadDataDrawDress();
    void SetDataIcon(int id);
    void DestroyIcon();
    // Props reached by class name: the closet's scroll hint, the vinyl player and the stage.
    void ShowScollHand();
    void DollInStage();
    // No doll is on the stage any more: the vinyl player stops its stage song.
    void DollOutOfStage();
    static bool IsOverUI();
    // The pictures' textures become the "_MainTex" of the painted-dress materials.
    void ApplyPicturesToMaterials();
    // Path of a painted-dress picture in the data folder; "" for an id outside 35..48.
    static std::string PicturePath(int idDress);
    static bool IsPaintedSlot(int idDress) {
        return idDress >= Const::MIN_ID_DRESS_CUSTOM && idDress <= Const::MAX_ID_DRESS;
    }
    // Puts a new picture in its slot and on that slot's material; false outside 35..48.
    bool InstallPaintedDress(int idDress, engine::SpritePtr picture);

    template <class B> static void Describe(B& c) {
        c.Field("RoomData", &GamesManager::RoomData)
            .Field("_listSkeleton", &GamesManager::_listSkeleton)
            .Field("_spriteIcons", &GamesManager::_spriteIcons)
            .Field("_listMaterial", &GamesManager::_listMaterial)
            .Field("_templateIcon", &GamesManager::_templateIcon)
            .Field("_unlockEff", &GamesManager::_unlockEff)
            .Field("_roomParent", &GamesManager::_roomParent)
            .Field("OriginSizeCamera", &GamesManager::OriginSizeCamera);
    }

private:
    std::vector<engine::TemplateRef> _listSkeleton;
    std::vector<engine::SpritePtr> _spriteIcons;
    std::vector<engine::MaterialPtr> _listMaterial;
    engine::TemplateRef _templateIcon;
    engine::TemplateRef _unlockEff;
    engine::Ref<engine::Node> _roomParent;
    engine::Ref<engine::Node> _currentIcon;
};
