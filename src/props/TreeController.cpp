#include "props/TreeController.h"

#include "engine/time/DelayedCalls.h"
#include "props/MeshLayer.h"

void TreeController::Start() {
    ItemDataController::Start();
    if (!_mesh) _mesh = GetNode().GetComponentInChildren<engine::SkeletonAnimation>(true);
    MeshLayer::Sync(*this, _mesh.Get());
}

void TreeController::StopRoutine() {
    if (engine::DelayedCalls* calls = engine::DelayedCalls::Current(); calls && _routine) calls->Cancel(_routine);
    _routine = 0;
}

void TreeController::OnDisable() {
    StopRoutine();
    ItemDataController::OnDisable();
}

void TreeController::PlayParticalTree() {
    StopRoutine();
    if (engine::ParticleSystem* p = _partical.Get()) p->Play();
    engine::SkeletonAnimation* mesh = _mesh.Get();
    if (!mesh) return;
    mesh->SetAnimation(0, "flower_grow", false);
    _routine = engine::Invoke(this, GROW_SECONDS, [this] {
        _routine = 0;
        if (engine::SkeletonAnimation* m = _mesh.Get()) m->SetAnimation(0, "flower_idle", false);
    });
}

bool TreeController::IsBlossoming() const {
    const engine::SkeletonAnimation* mesh = _mesh.Get();
    if (!mesh) return false;
    const std::string& name = mesh->CurrentAnimationName(0);
    return name == "flower_grow" || name == "flower_idle";
}

void TreeController::SetIndexLayer(int index) {
    ItemDataController::SetIndexLayer(index);
    MeshLayer::Sync(*this, _mesh.Get());
}

void TreeController::SetLayer(int index) {
    ItemDataController::SetLayer(index);
    MeshLayer::Sync(*this, _mesh.Get());
}

void TreeController::OnPointerDown(const engine::PointerEvent& e) {
    ItemDataController::OnPointerDown(e);
    MeshLayer::Sync(*this, _mesh.Get());
}

void TreeController::OnPointerUp(const engine::PointerEvent& e) {
    ItemDataController::OnPointerUp(e);
    MeshLayer::Sync(*this, _mesh.Get());
}

void TreeController::DumpState(nlohmann::ordered_json& out) const { out["blossom"] = IsBlossoming(); }
