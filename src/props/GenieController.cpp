#include "props/GenieController.h"

#include "props/MeshLayer.h"

void GenieController::Start() {
    ItemDataController::Start();
    if (!_mesh) _mesh = GetNode().GetComponentInChildren<engine::SkeletonAnimation>(true);
    MeshLayer::Sync(*this, _mesh.Get());
}

void GenieController::SetIndexLayer(int index) {
    ItemDataController::SetIndexLayer(index);
    MeshLayer::Sync(*this, _mesh.Get());
}

void GenieController::SetLayer(int index) {
    ItemDataController::SetLayer(index);
    MeshLayer::Sync(*this, _mesh.Get());
}

void GenieController::OnPointerDown(const engine::PointerEvent& e) {
    ItemDataController::OnPointerDown(e);
    MeshLayer::Sync(*this, _mesh.Get());
}

void GenieController::OnPointerUp(const engine::PointerEvent& e) {
    ItemDataController::OnPointerUp(e);
    MeshLayer::Sync(*this, _mesh.Get());
    if (engine::SkeletonAnimation* mesh = _mesh.Get()) mesh->SetAnimation(0, "active", false);
}

bool GenieController::IsGenieOut() const {
    const engine::SkeletonAnimation* mesh = _mesh.Get();
    return mesh && mesh->CurrentAnimationName(0) == "active" && !mesh->IsTrackComplete(0);
}

void GenieController::DumpState(nlohmann::ordered_json& out) const { out["playing"] = IsGenieOut(); }
