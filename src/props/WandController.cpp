#include "props/WandController.h"

#include "props/ChestController.h"
#include "props/MeshLayer.h"

void WandController::Start() {
    ItemDataController::Start();
    MeshLayer::Sync(*this, _mesh.Get());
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
    ItemDataController::OnDestroy();
}

void WandController::SetActiveObj() {
    if (!ChestController::IsChestOpen(_idChest)) return;
    GetNode().SetActive(true);
}

void WandController::DisActiveObj() { GetNode().SetActive(false); }

bool WandController::IsShown() const { return GetNode().ActiveSelf(); }

void WandController::SetIndexLayer(int index) {
    ItemDataController::SetIndexLayer(index);
    MeshLayer::Sync(*this, _mesh.Get());
}

void WandController::SetLayer(int index) {
    ItemDataController::SetLayer(index);
    MeshLayer::Sync(*this, _mesh.Get());
}

void WandController::OnPointerDown(const engine::PointerEvent& e) {
    GetNode().SetLocalRotation(0);
    ItemDataController::OnPointerDown(e);
    MeshLayer::Sync(*this, _mesh.Get());
}

void WandController::CheckHoldItem() {
    ItemDataController::CheckHoldItem();
    if (IsHolding) TakeGrip();
}

void WandController::TakeGrip() {
    GetNode().SetLocalPosition(_idChest == 3 ? GRIP_3 : GRIP_OTHER);
    GetNode().SetLocalScale(engine::Vec3::One());
}

void WandController::DumpState(nlohmann::ordered_json& out) const {
    out["chest"] = _idChest;
    out["shown"] = IsShown();
    out["held"] = IsHolding;
}
