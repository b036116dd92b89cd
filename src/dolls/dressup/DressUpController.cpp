/*
 * Runs the stage where copies of the room's dolls are dressed, and holds the outcome for the room
 * to collect. Building the stage fills ListDolls and _sourceDolls in step, so a copy and its room
 * item share an index. Preview calls change the selected copy and flag the slot in _chosen,
 * SaveData reads the finished look into the Id fields, and ResultFor merges the flagged slots with
 * a room doll's own look. BeginVisit must come before a new round of choices, or flags from the
 * last one would carry over.
 */
#include "dolls/dressup/DressUpController.h"

#include <spdlog/spdlog.h>

#include "core/GameManagerData.h"
#include "core/IUIManager.h"
#include "dolls/CombineSpine.h"
#include "dolls/DollController.h"
#include "dolls/dressup/DressUpSteps.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Registry.h"
#include "engine/render/Camera.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "room/GamesManager.h"
#include "room/Item.h"

namespace {
// Null both for an empty reference and for an item without a DollController, so callers need a
// single test.
DollController* DollOf(const engine::Ref<Item>& item) {
    return item ? item->GetComponent<DollController>() : nullptr;
}
}  // namespace

// Returns null when there is no world to build in, and creates nothing once quitting has begun.
// The instantiated node is not used directly: the controller is fetched through Instance(),
// whether or not the template could be made.
DressUpController* DressUpController::Ensure() {
    if (Exists() || IsQuit()) return IfExists();
    if (!engine::World::Current()) return nullptr;
    if (!engine::Instantiate(std::string_view(STAGE_TEMPLATE)))
        spdlog::error("Dress-up: the stage template '{}' cannot be made; a bare stage is used", STAGE_TEMPLATE);
    return Instance();
}

void DressUpController::Awake() {
    Singleton::Awake();
    // The handler captures nothing and looks the controller up on each call, so it never holds a
    // pointer to a destroyed one.
    DollController::HatChosen.Set([] {
        if (DressUpController* c = DressUpController::IfExists()) c->IsDressUp = true;
    });
}

void DressUpController::OnDestroy() {
    DollController::HatChosen.Clear();
    Singleton::OnDestroy();
}

// Matches by doll id first and treats the number as a list position only when no doll carries that
// id. With ids 10, 11 and 12, asking for 11 gives 1 by id, asking for 2 gives 2 by position, and
// asking for 7 gives -1.
int DressUpController::IndexOfDoll(const std::vector<engine::Ref<Item>>& list, int idDoll) {
    for (size_t i = 0; i < list.size(); ++i)
        if (DollController* d = DollOf(list[i]); d && d->IdDoll() == idDoll) return static_cast<int>(i);
    if (idDoll >= 0 && static_cast<size_t>(idDoll) < list.size() && DollOf(list[static_cast<size_t>(idDoll)]))
        return idDoll;
    return -1;
}

// Compares identity and order, not just size: the same dolls in another order are stale, and so is
// an entry that has gone on either side.
bool DressUpController::IsStale(const std::vector<engine::Ref<Item>>& roomDolls) const {
    if (roomDolls.size() != _sourceDolls.size() || ListDolls.size() != _sourceDolls.size()) return true;
    for (size_t i = 0; i < roomDolls.size(); ++i)
        if (roomDolls[i] != _sourceDolls[i] || !roomDolls[i] || !ListDolls[i]) return true;
    return false;
}

// Clones the doll's whole node under this controller. A clone without a DollController is
// destroyed at once, so a null result leaves no stray node on the stage.
DollController* DressUpController::CopyOf(DollController& roomDoll) {
    engine::Node* copy = engine::Instantiate(roomDoll.GetNode(), &GetNode());
    DollController* doll = copy ? copy->GetComponent<DollController>() : nullptr;
    if (!doll) {
        if (copy) engine::World::Get().DestroyImmediate(copy);
        return nullptr;
    }
    copy->SetName(roomDoll.GetNode().Name() + " (stage)");
    return doll;
}

// SelectedDoll points at one of the copies, so it is dropped before they are destroyed. Both lists
// are cleared together because their indexes must keep matching.
void DressUpController::DestroyCopies() {
    SelectedDoll = nullptr;
    for (auto it = ListDolls.rbegin(); it != ListDolls.rend(); ++it)
        if (DollController* copy = it->Get()) engine::World::Get().DestroyImmediate(&copy->GetNode());
    ListDolls.clear();
    _sourceDolls.clear();
}

bool DressUpController::SetListDollInRoom(const std::vector<engine::Ref<Item>>* list) {
    if (!list) return false;
    if (list->empty()) {
        spdlog::warn("list doll is error ! with count {}", list->size());
        return false;
    }
    // Both refusals come before this point, so a null or empty list leaves the present copies
    // standing.
    DestroyCopies();
    SetActiveStage(true);
    for (const engine::Ref<Item>& entry : *list) {
        DollController* roomDoll = DollOf(entry);
        if (!roomDoll) roomDoll = engine::World::Get().FindObjectOfType<DollController>(true);
        if (!roomDoll) continue;
        DollController* copy = CopyOf(*roomDoll);
        if (!copy) continue;
        copy->SetDataDoll(*roomDoll);
        copy->SetDataForDressUp();
        copy->GetNode().SetLocalPosition({0, STAGE_Y, 0});  // on the stage, wherever the stage stands
        // Both lists grow only after the last possible skip, which keeps copy and source at the
        // same index.
        ListDolls.emplace_back(copy);
        _sourceDolls.push_back(entry);
    }
    return !ListDolls.empty();
}

// Unlike SetListDollInRoom, this leaves the copies hidden and without hand accessories, has no
// substitute for an entry lacking a doll, and accepts an empty list, which simply clears the
// stage.
void DressUpController::SetListDoll(const std::vector<engine::Ref<Item>>& list) {
    SetActiveStage(true);
    DestroyCopies();
    for (const engine::Ref<Item>& entry : list) {
        DollController* roomDoll = DollOf(entry);
        if (!roomDoll) continue;
        DollController* copy = CopyOf(*roomDoll);
        if (!copy) continue;
        copy->GetNode().SetActive(false);
        copy->GetNode().SetLocalPosition({0, STAGE_Y, 0});
        copy->DestroyAllAccHand();
        ListDolls.emplace_back(copy);
        _sourceDolls.push_back(entry);
    }
}

bool DressUpController::SetDataForDollSelected(int idDoll) {
    GamesManager* games = GamesManager::IfExists();
    if (!games) return false;
    // The position found in the room's list is used directly on ListDolls, so the stage must have
    // been built from that list in the same order.
    const int index = IndexOfDoll(games->ListDolls, idDoll);
    if (index < 0 || static_cast<size_t>(index) >= ListDolls.size() || !ListDolls[static_cast<size_t>(index)]) {
        spdlog::warn("Dress-up: no doll with id {} on the stage", idDoll);
        return false;
    }
    DollController* roomDoll = DollOf(games->ListDolls[static_cast<size_t>(index)]);
    IndexDoll = index;
    DollController* copy = ListDolls[static_cast<size_t>(index)].Get();
    SelectedDoll = copy;
    // The room doll's data goes in before anything is displayed, so the dress id read below is the
    // one held after the transfer.
    if (roomDoll) copy->SetDataDoll(*roomDoll);
    copy->GetNode().SetLocalScale({1, 1, 1});
    copy->GetNode().SetLocalPosition({0, STAGE_Y, 0});
    copy->GetNode().SetActive(true);
    copy->DisplayDressCustom(copy->IdDress());
    copy->SetIsDressUp(true);
    copy->HandTus(false);
    return true;
}

bool DressUpController::SetSelectedDoll(int index) {
    // This may rebuild the stage, so the index is checked only afterwards. An index out of range
    // selects the first doll: with three dolls, both -1 and 3 become 0.
    CheckNullDoll();
    if (ListDolls.empty()) return false;
    if (index < 0 || static_cast<size_t>(index) >= ListDolls.size()) index = 0;
    DollController* copy = ListDolls[static_cast<size_t>(index)].Get();
    if (!copy) return false;
    SelectedDoll = copy;
    IndexDoll = index;
    copy->SetActiveCanvas(false);
    return true;
}

void DressUpController::CheckNullDoll() {
    GamesManager* games = GamesManager::IfExists();
    if (!games || !IsStale(games->ListDolls)) return;
    engine::Ref<DollController> selected = SelectedDoll;
    // Read before the rebuild, which destroys the copies and clears SelectedDoll. With -1 no doll
    // is brought back into view.
    const int selectedId = selected ? selected->IdDoll() : -1;
    SetListDollInRoom(&games->ListDolls);
    // A rebuilt stage keeps the doll that was being dressed in view.
    if (selectedId >= 0) {
        const int index = IndexOfDoll(_sourceDolls, selectedId);
        if (index >= 0) SetActiveDoll(index);
    }
}

// Hides the two neighbours and the formerly selected copy, then shows the doll at index.
// SelectedDoll moves along only if one was already set.
void DressUpController::SetActiveDoll(int index) {
    const int count = static_cast<int>(ListDolls.size());
    if (count == 0 || index < 0 || index >= count) return;
    IndexDoll = index;
    DollController* doll = ListDolls[static_cast<size_t>(index)].Get();
    if (!doll) return;
    const int next = (index + 1) % count;
    // Adding count keeps the remainder from going negative: at index 0 of 4 this gives 3. With a
    // single doll both neighbours are index 0, which the test below skips so the doll does not
    // hide itself.
    const int previous = (index - 1 + count) % count;
    for (int other : {next, previous})
        if (other != index)
            if (DollController* d = ListDolls[static_cast<size_t>(other)].Get()) d->GetNode().SetActive(false);
    if (DollController* selected = SelectedDoll.Get(); selected && selected != doll) {
        selected->GetNode().SetActive(false);
        SelectedDoll = doll;
    }
    doll->GetNode().SetLocalPosition({0, STAGE_Y, 0});
    doll->GetNode().SetActive(true);
    doll->SetActiveCanvas(false);
    doll->DisplayDressCustom(doll->IdDress());
    doll->DisplayHair(doll->IdHair());
}

// The catalogue's slot decides which id changes on the selected copy. The matching flag is what
// later lets ResultFor take that slot from this visit; an item of another slot changes neither.
void DressUpController::SetDressUpPreviewItem(const ItemSO& item) {
    DollController* doll = SelectedDoll.Get();
    if (!doll || !item.Catalog()) return;
    switch (item.Catalog()->SlotID()) {
        case CatalogSO::SLOT_ID::HAIR_FRONT:
            doll->SetIdHair(item.ItemID());
            _chosen.Hair = true;
            break;
        case CatalogSO::SLOT_ID::HAT:
            doll->SetIdHat(item.ItemID());
            _chosen.Hat = true;
            break;
        case CatalogSO::SLOT_ID::CLOTHES:
            doll->SetIdDress(item.ItemID());
            _chosen.Dress = true;
            break;
        case CatalogSO::SLOT_ID::ACC_HAND:
            doll->SetIdAccHand(item.ItemID());
            _chosen.AccHand = true;
            break;
        default: break;
    }
}

// The colour and its flag are recorded even with no doll selected; only the visible update needs
// one.
void DressUpController::SetHairColor(int index) {
    IdColorHair = index;
    _chosen.Color = true;
    if (DollController* doll = SelectedDoll.Get()) doll->UpdateHairColor(index);
}

void DressUpController::SetUpCamera(bool isComplete, int indexStep) {
    // A move still running from an earlier step is stopped first, so two tweens never pull the
    // camera's height at once.
    KillDotween();
    engine::Camera* camera = engine::Camera::Main();
    const IUIManager* ui = IUIManager::Current();
    const float size = ui ? ui->SizeCamera() : GamesManager::ORIGIN_SIZE_CAMERA;
    const bool tablet = GameManagerData::Exists() && GameManagerData::Instance()->IsTablet;
    if (!isComplete) SetActiveBlink(false);
    auto shot = DressUpSteps::CameraFor(isComplete, indexStep, size, tablet);
    // A step without a shot leaves the camera's size alone and starts no new move, though the
    // earlier move has already been stopped.
    if (!shot) return;
    if (camera) {
        // The height eases over time while the size below changes at once. The id is what
        // KillDotween uses to find this move.
        engine::tween::DOMoveY(&camera->GetNode(), shot->Y, MOVE_CAMERA_SECONDS).SetId(MOVE_CAMERA);
        camera->OrthographicSize = shot->Size;
    }
    if (shot->CountsAsDressed) IsDressUp = true;
    if (isComplete) {
        SetActiveBlink(true);
        SetActiveStage(true);
    }
}

// Without a valid index and a selected doll the earlier result stays untouched. Setting
// _resultIdDoll ties the saved ids to one doll, and ResultFor ignores them for the others.
void DressUpController::SaveData() {
    DollController* doll = SelectedDoll.Get();
    if (ListDolls.empty() || IndexDoll < 0 || static_cast<size_t>(IndexDoll) >= ListDolls.size() || !doll) return;
    _resultIdDoll = doll->IdDoll();
    if (const CombineSpine* look = doll->Combine()) {
        IdDress = look->IdClothes;
        IdHair = look->IdHair;
        IdHat = look->IdHat;
        IdAccHand = look->IdAccHand;
        IdColorHair = look->IdHairColor;
    } else {
        IdDress = doll->IdDress();
        IdHair = doll->IdHair();
        IdHat = doll->IdHat();
        IdAccHand = doll->IdAccHand();
        IdColorHair = doll->IdHairColor();
    }
    // A painted dress is worn by the dress model, not the composer: the doll's id holds it.
    if (doll->IdDress() >= 35 && doll->IdDress() < 100) IdDress = doll->IdDress();
}

// Decides slot by slot. If the saved doll wore dress 5 and hair 3 and only dress 12 was picked,
// the result is dress 12 with hair 3. A different doll, or a call before SaveData, gets the room
// doll's own ids and IsDressUp false.
DressUpChoice DressUpController::ResultFor(const DollController& roomDoll) const {
    DressUpChoice choice;
    const bool mine = _resultIdDoll >= 0 && roomDoll.IdDoll() == _resultIdDoll;
    choice.IdDress = mine && _chosen.Dress ? IdDress : roomDoll.IdDress();
    choice.IdHair = mine && _chosen.Hair ? IdHair : roomDoll.IdHair();
    choice.IdHat = mine && _chosen.Hat ? IdHat : roomDoll.IdHat();
    choice.IdAccHand = mine && _chosen.AccHand ? IdAccHand : roomDoll.IdAccHand();
    choice.IdColorHair = mine && _chosen.Color ? IdColorHair : roomDoll.IdHairColor();
    choice.IsDressUp = mine && IsDressUp;
    return choice;
}

// The Id fields keep their old numbers, which ResultFor does not read while the flags are clear
// and _resultIdDoll is -1.
void DressUpController::BeginVisit() {
    _chosen = Chosen{};
    _resultIdDoll = -1;
    IsDressUp = false;
}

void DressUpController::DeleteAllDoll() {
    SetActiveBlink(false);
    DestroyCopies();
}

void DressUpController::KillDotween() {
    engine::tween::KillById(MOVE_CAMERA);
}

// The node is optional here and in the two switches below: when the reference is empty, as it can
// be on a bare stage, the call does nothing.
void DressUpController::SetActiveBlink(bool isActive) {
    if (engine::Node* n = _blinkEff.Get()) n->SetActive(isActive);
}

void DressUpController::SetActiveStage(bool isActive) {
    if (engine::Node* n = _stage.Get()) n->SetActive(isActive);
}

void DressUpController::SetDataDressUp(bool isActive) {
    if (engine::Node* n = _dataDressUp.Get()) n->SetActive(isActive);
}

void DressUpController::Describe(engine::ClassBuilder<DressUpController>& c) {
    c.Field("_stage", &DressUpController::_stage)
        .Field("_dataDressUp", &DressUpController::_dataDressUp)
        .Field("_blinkEff", &DressUpController::_blinkEff)
        .Field("IndexDoll", &DressUpController::IndexDoll);
}
