/*
 * Takes a chest from locked to open on release of a tap, with the stored key as the lasting
 * record. A locked chest goes through PropUnlock::Ask, whose callback leads to PlayOpening; an
 * open one goes there directly. PlayOpening stores the key and starts the clip, and a delayed call
 * then settles the chest and raises the reveal.
 */
#include "props/ChestController.h"

#include "core/Configs.h"
#include "engine/store/Settings.h"
#include "engine/time/DelayedCalls.h"
#include "props/PropUnlock.h"
#include "props/RoomRevealLink.h"

const char* ChestController::KeyOf(int idChest) {
    return idChest == 3 ? Configs::OPEN_CHEST_03 : Configs::OPEN_CHEST_04;
}

bool ChestController::IsChestOpen(int idChest) { return PropUnlock::IsOpen(KeyOf(idChest)); }

void ChestController::ActiveWand(bool isActive) {
    for (const auto& wand : {_wand01, _wand02})
        if (engine::Node* n = wand.Get()) n->SetActive(isActive);
}

void ChestController::Start() {
    MeshItem::Start();
    if (!IsOpen()) return;
    ActiveWand(false);
    PlayAnim("closed_idle", true);
    if (engine::SkeletonAnimation* mesh = Mesh()) mesh->SortingOrder = OPEN_MESH_ORDER;
}

void ChestController::OnPointerDown(const engine::PointerEvent&) {}

void ChestController::OnPointerDrag(const engine::PointerEvent&) {}

void ChestController::OnPointerUp(const engine::PointerEvent&) {
    // Drops the pending end of an opening still running, so that the old call cannot cut a
    // replayed clip short.
    StopOpening();
    const bool open = IsOpen();
    ActiveWand(!open);
    if (open) {
        PlayOpening();
        return;
    }
    PropUnlock::Request request{KeyOf(_idChest), EVENT_PREFIX + std::to_string(_idChest), NodePtr(), true};
    // The answer may come after the chest is gone, so the callback looks it up through a Ref.
    PropUnlock::Ask(this, std::move(request), [ref = engine::Ref<ChestController>(this)] {
        if (ChestController* self = ref.Get()) self->PlayOpening();
    });
}

void ChestController::StopOpening() {
    if (engine::DelayedCalls* calls = engine::DelayedCalls::Current(); calls && _routine) calls->Cancel(_routine);
    _routine = 0;
}

void ChestController::PlayOpening() {
    StopOpening();
    // Stored before the clip ends, so an opening that is cut short still counts.
    engine::Settings::Instance().SetInt(KeyOf(_idChest), 1);
    PlayAnim("open", false);
    _routine = engine::Invoke(this, OPEN_SECONDS, [this] {
        // The call has fired: zero makes IsOpening false and leaves StopOpening no spent id to
        // cancel.
        _routine = 0;
        PlayAnim("open_idle", true);
        RoomRevealLink::Raise();
        ActiveWand(false);
    });
}

void ChestController::DumpState(nlohmann::ordered_json& out) const {
    MeshItem::DumpState(out);
    const bool open = IsOpen();
    out["id"] = _idChest;
    out["open"] = open;
    out["locked"] = !open;
    out["opening"] = IsOpening();
}
