/*
 * Shows or hides the wand by its chest's open state, checked at start and again on each reveal
 * heard through _reveal. Start connects before it may hide the node, so a wand hidden there can
 * still be brought back by a later reveal.
 */
#include "props/WandController.h"

#include "props/ChestController.h"

void WandController::Start() {
    MeshItem::Start();
    _reveal.Connect([ref = engine::Ref<WandController>(this)] {
        if (WandController* self = ref.Get()) self->SetActiveObj();
    });
    if (!ChestController::IsChestOpen(_idChest)) {
        DisActiveObj();
        return;
    }
    GetNode().SetLocalRotation(0);
    if (IsHolding) TakeGrip();
    RoomRevealLink::Raise();
}

void WandController::OnDestroy() {
    _reveal.Disconnect();
    MeshItem::OnDestroy();
}

void WandController::SetActiveObj() {
    // The reveal callback receives no chest id, so each wand has to check its own chest.
    if (!ChestController::IsChestOpen(_idChest)) return;
    GetNode().SetActive(true);
}

void WandController::DisActiveObj() { GetNode().SetActive(false); }

bool WandController::IsShown() const { return GetNode().ActiveSelf(); }

void WandController::OnPointerDown(const engine::PointerEvent& e) {
    GetNode().SetLocalRotation(0);
    MeshItem::OnPointerDown(e);
}

void WandController::CheckHoldItem() {
    MeshItem::CheckHoldItem();
    // Runs after the base handling so that the grip has the last word on local position and scale.
    if (IsHolding) TakeGrip();
}

void WandController::TakeGrip() {
    GetNode().SetLocalPosition(_idChest == 3 ? GRIP_3 : GRIP_OTHER);
    GetNode().SetLocalScale(engine::Vec3::One());
}

void WandController::DumpState(nlohmann::ordered_json& out) const {
    MeshItem::DumpState(out);
    out["chest"] = _idChest;
    out["shown"] = IsShown();
    out["held"] = IsHolding;
}
