/*
 * Opens and closes castle rooms and holds the state that items, dolls and props consult while one
 * is open. Opening a room tears down the previous one, builds the template under the room parent
 * and takes over the item list that Room filled. Item and icon drags pass through here so that
 * camera scrolling switches along with the drag flag. Painted dress pictures go into slots counted
 * from dress id 35, and a slot's texture goes to the material with the same index. Screens are
 * told through hooks, props through a search by class name.
 */
#include "room/GamesManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/UserData.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Registry.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngCodec.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"
#include "room/CameraController.h"
#include "room/Item.h"
#include "room/Room.h"
#include "room/RoomAutomation.h"

namespace {
CameraController* Camera() { return CameraController::Exists() ? CameraController::Instance() : nullptr; }
}  // namespace

void GamesManager::Awake() {
    Singleton<GamesManager>::Awake();
    RoomAutomation::Install();
    // The callback runs inside this call, once after each slot is read.
    LoadSpriteSistantDataPath([this] { ApplyPicturesToMaterials(); });
}

void GamesManager::OnDestroy() { Singleton<GamesManager>::OnDestroy(); }

// Slot i goes to material i, up to the shorter list. A slot without a picture leaves its
// material's texture as it was.
void GamesManager::ApplyPicturesToMaterials() {
    for (size_t i = 0; i < ListSpriteDressCustom.size() && i < _listMaterial.size(); ++i) {
        const auto& picture = ListSpriteDressCustom[i];
        if (picture && picture->Tex && _listMaterial[i]) _listMaterial[i]->SetMainTexture(picture->Tex);
    }
}

bool GamesManager::InstallPaintedDress(int idDress, engine::SpritePtr picture) {
    if (!IsPaintedSlot(idDress) || !picture) return false;
    const size_t slot = static_cast<size_t>(idDress - Const::MIN_ID_DRESS_CUSTOM);
    // Keeps the pictures already loaded and guarantees that the slot index is in range; dress 37
    // lands in slot 2.
    ListSpriteDressCustom.resize(Const::COUNT_DRESS_DRAW);
    ListSpriteDressCustom[slot] = picture;
    if (slot < _listMaterial.size() && _listMaterial[slot]) _listMaterial[slot]->SetMainTexture(picture->Tex);
    return true;
}

// The id doubles as an index into ListItem, so reordering or compacting that list would break the
// parent ids stored in items.
Item* GamesManager::ItemById(int id) const {
    if (id < 0 || id >= static_cast<int>(ListItem.size())) return nullptr;
    return ListItem[id].Get();
}

// ---------------------------------------------------------------- rooms

void GamesManager::LoadDataRoom(int idRoom) {
    if (UserData::FirstTimeTower() == 0) UserData::SetFirstTimeTower(1);
    // Raised before the room is built: the items' trigger handler returns early while it is set,
    // so overlaps at the start places do not change their bodies.
    IsLoading = true;
    LoadRoom(idRoom);
    DestroyDataSelectRoom.Invoke();
}

void GamesManager::LoadRoom(int roomIndex) {
    // Must come before Instantiate: dolls join ListDolls while the room is built, and a later
    // reset would drop them. It also means that a failure below leaves no open room.
    ResetRoomParent();
    if (roomIndex < 0 || roomIndex >= static_cast<int>(RoomData.size())) {
        spdlog::error("GamesManager: no room template for castle {}", roomIndex);
        return;
    }
    auto blueprint = RoomData[roomIndex].Get();
    if (!blueprint) {
        spdlog::error("GamesManager: the room template of castle {} ({}) did not load", roomIndex,
                      RoomData[roomIndex].Path());
        return;
    }
    engine::Node* node = engine::Instantiate(*blueprint, _roomParent.Get());
    if (!node) return;
    node->SetLocalPosition({0, 0, 0});
    node->SetLocalRotation(0);
    Room* room = node->GetComponent<Room>();
    if (!room) {
        spdlog::error("GamesManager: the room template of castle {} has no Room", roomIndex);
        engine::World::Get().DestroyImmediate(node);
        return;
    }
    CurrentRoom = room;
    RoomIndex = roomIndex;
    room->SetDataRoom(roomIndex);
    room->ReadFile();
    room->ReloadMap(roomIndex);
    // ItemById reads this copy, not the list in Room, so it is taken only after ReloadMap.
    ListItem = room->ListItems;
    // No doll stands on a stage until the room's stages have seen their dolls re-attached
    // (a stage lights itself and sets this again then).
    IsOnStage = false;
}

void GamesManager::ResetRoomParent() {
    engine::World& world = engine::World::Get();
    if (engine::Node* parent = _roomParent.Get()) {
        // Counts down, so removing a child does not shift those still to visit: three children go
        // as 2, 1, 0.
        for (size_t i = parent->ChildCount(); i-- > 0;)
            if (engine::Node* child = parent->Child(i)) world.DestroyImmediate(child);
    } else if (Room* room = CurrentRoom.Get(); room && room->NodePtr()) {
        world.DestroyImmediate(&room->GetNode());
    }
    CurrentRoom = nullptr;
    ListItem.clear();
    ListDolls.clear();
}

void GamesManager::SaveDataRoom() {
    if (Room* room = CurrentRoom.Get()) room->SaveAllData();
}

void GamesManager::ActiveCurrentRoom(bool isActive) {
    if (CameraController* cc = Camera()) cc->ActiveScroll(isActive);
    if (Room* room = CurrentRoom.Get(); room && room->NodePtr()) room->GetNode().SetActive(isActive);
}

// Item calls this with true on press and false on release. In between, its drag handler switches
// scrolling back on near the screen edges.
void GamesManager::DragItem(bool isDrag) {
    if (CameraController* cc = Camera()) cc->ActiveScroll(!isDrag);
    IsDragItem = isDrag;
}

// Both saved counts must equal the room's totals exactly, and nothing is offered once the saved
// click count has passed 1.
void GamesManager::CheckShowNextCastle() {
    if (UserData::CountClickCastle() > 1) return;
    Room* room = CurrentRoom.Get();
    if (!room) return;
    if (UserData::CountDollDressUp() == room->CountDoll && UserData::CountItemUnLock() == room->CountItemAds)
        ShowNextCastle.Invoke();
}

// The effect becomes a child of the given node, at its origin. Without a node or a template
// nothing happens.
void GamesManager::ShowEff(engine::Node* pos) {
    if (!pos) return;
    auto blueprint = _unlockEff.Get();
    if (!blueprint) return;
    engine::Node* eff = engine::Instantiate(*blueprint, pos);
    if (!eff) return;
    eff->SetLocalPosition({0, 0, 0});
    if (auto* particles = eff->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
}

// ---------------------------------------------------------------- painted dresses

std::string GamesManager::PicturePath(int idDress) {
    if (!IsPaintedSlot(idDress)) return {};
    return engine::DataFolder::Current().string() + "/CaptureImage/CameraScreenShot" + std::to_string(idDress) +
           ".png";
}

void GamesManager::LoadSpriteSistantDataPath(const std::function<void()>& callback) {
    ListSpriteDressCustom.assign(Const::COUNT_DRESS_DRAW, nullptr);
    // The saved count is an exclusive upper id: 38 reads dresses 35, 36 and 37, and 35 or less
    // reads none. The cap keeps ids at 48 or below.
    const int end = std::min(UserData::DressDrawCount(), Const::MAX_ID_DRESS + 1);
    if (end <= Const::MIN_ID_DRESS_CUSTOM) return;
    for (int id = Const::MIN_ID_DRESS_CUSTOM; id < end; ++id) {
        ListSpriteDressCustom[id - Const::MIN_ID_DRESS_CUSTOM] = LoadSprite(PicturePath(id));
        if (callback) callback();
    }
}

engine::SpritePtr GamesManager::LoadSprite(const std::string& path) {
    // A missing file counts as no picture and gives null without a warning; the failures further
    // down are logged.
    if (path.empty() || !engine::Files::Exists(path)) return nullptr;
    std::string why;
    const auto bytes = engine::Files::ReadFile(path, MAX_PICTURE_BYTES, &why);
    if (!bytes) {
        spdlog::warn("GamesManager: the painted dress picture {} cannot be read ({}); skipped", path, why);
        return nullptr;
    }
    engine::TexturePtr texture = engine::PngCodec::Decode(*bytes, path);
    if (!texture) {
        // Kept aside for the player rather than overwritten unread by the next painting.
        const bool kept = engine::Files::MoveAside(path);
        spdlog::warn("GamesManager: the painted dress picture {} cannot be decoded; skipped{}", path,
                     kept ? " and kept as .corrupt" : "");
        return nullptr;
    }
    // At 128 pixels per unit a picture 512 pixels wide covers 4 units, with its pivot at the
    // centre.
    return engine::Sprite::Create(std::move(texture), PICTURE_PIXELS_PER_UNIT, {0.5f, 0.5f}, path);
}

const engine::TemplateRef* GamesManager::SetSpineForDoll(int idDress) const {
    // Dress 35 is entry 0. The result points into _listSkeleton, so it must not be kept across a
    // change of that list.
    const int index = idDress - 35;
    if (index < 0 || index >= static_cast<int>(_listSkeleton.size())) return nullptr;
    return &_listSkeleton[index];
}

void GamesManager::LoadDataDrawDress() {
    // A saved index of 49 or more wraps to 35, while one below 35 becomes 36 further down, so
    // LoadDress gets a value in 35..48.
    if (UserData::IndexDrawDress() >= 49) UserData::SetIndexDrawDress(35);
    ActiveCurrentRoom(false);
    const int index = UserData::IndexDrawDress();
    if (index < 35 || index > 48) UserData::SetIndexDrawDress(36);
    LoadDress.Invoke(UserData::IndexDrawDress());
}

// ---------------------------------------------------------------- emotion icons

void GamesManager::SetDataIcon(int id) {
    if (CameraController* cc = Camera()) cc->ActiveScroll(false);
    // Set before the template is tried, so DestroyIcon still restores scrolling and invokes
    // ActiveButton when no icon could be made.
    IsDragIcon = true;
    auto blueprint = _templateIcon.Get();
    engine::Node* icon = blueprint ? engine::Instantiate(*blueprint, nullptr) : nullptr;
    if (!icon) {
        spdlog::warn("GamesManager: no emotion icon template");
        return;
    }
    // Id 6 is passed on as 0 with picture 3. Other ids use picture id - 1: id 2 takes picture 1,
    // and id 0 gets a null sprite.
    const int iconId = id == 6 ? 0 : id;
    const int picture = id == 6 ? 3 : id - 1;
    engine::SpritePtr sprite =
        picture >= 0 && picture < static_cast<int>(_spriteIcons.size()) ? _spriteIcons[picture] : nullptr;
    IconSetData.Invoke(*icon, iconId, sprite);
    icon->SetActive(true);
    _currentIcon = icon;
}

void GamesManager::DestroyIcon() {
    // The flag is cleared below, so a repeated call neither switches scrolling on nor invokes
    // ActiveButton again.
    if (!IsDragIcon) return;
    if (CameraController* cc = Camera()) cc->ActiveScroll(true);
    if (engine::Node* icon = _currentIcon.Get()) engine::World::Get().Destroy(icon);
    _currentIcon = nullptr;
    IsDragIcon = false;
    ActiveButton.Invoke();
}

namespace {

// Calls a registered method on the first live component of a class; false when the scene
// has none (the prop is not in this castle) or the class has no such method.
bool InvokeOnFirst(std::string_view className, std::string_view method, const std::string& arg) {
    engine::World* world = engine::World::Current();
    if (!world) return false;
    engine::Component* found = nullptr;
    for (auto& root : world->Roots()) {
        // The return in the visitor leaves only the current node, so testing found turns the rest
        // of the walk into a no-op.
        root->VisitSubtree([&](engine::Node& n) {
            if (found || !n.ActiveInHierarchy()) return;
            for (auto& c : n.Components())
                if (className == c->ClassName()) { found = c.get(); return; }
        });
        if (found) break;
    }
    return found && engine::Registry::Invoke(*found, method, arg);
}

}  // namespace

void GamesManager::ShowScollHand() {
    if (!InvokeOnFirst("ClosetManager", "SetActiveHand", "1")) spdlog::debug("GamesManager: no closet to show the hand");
}

void GamesManager::DollInStage() {
    InvokeOnFirst("VinylController", "IsOnStage", "1");
    InvokeOnFirst("StageController", "DisplayStar", "1");
}

void GamesManager::DollOutOfStage() { InvokeOnFirst("VinylController", "IsOnStage", "0"); }

bool GamesManager::IsOverUI() { return engine::EventSystem::UiHitCountAt(engine::PointerInput::Position()) > 0; }
