/*
 * Keeps a skeletal model drawn at its item's layer and plays animations on it. The layer and
 * pointer overrides run the base first, because SyncMesh copies the layer the base may just have
 * changed. PlayAnim looks for the model itself, so it does not depend on Start having run.
 */
#include "props/MeshItem.h"

#include "props/MeshLayer.h"

void MeshItem::FindMesh() {
    // A model already set, by content or by SetMesh, is kept.
    if (_skeleton) return;
    if (GetNode().ChildCount() > 0)
        if (engine::Node* first = GetNode().Child(0)) _skeleton = first->GetComponent<engine::SkeletonAnimation>();
    // Reached when the first child is missing or carries no model itself.
    if (!_skeleton) _skeleton = GetNode().GetComponentInChildren<engine::SkeletonAnimation>(true);
}

void MeshItem::Start() {
    ItemDataController::Start();
    FindMesh();
    SyncMesh();
}

void MeshItem::SyncMesh() { MeshLayer::Sync(*this, _skeleton.Get()); }

void MeshItem::SetIndexLayer(int index) {
    ItemDataController::SetIndexLayer(index);
    SyncMesh();
}

void MeshItem::SetLayer(int index) {
    ItemDataController::SetLayer(index);
    SyncMesh();
}

void MeshItem::OnPointerDown(const engine::PointerEvent& e) {
    ItemDataController::OnPointerDown(e);
    SyncMesh();
}

void MeshItem::OnPointerUp(const engine::PointerEvent& e) {
    ItemDataController::OnPointerUp(e);
    SyncMesh();
}

void MeshItem::PlayAnim(const std::string& name, bool loop) {
    FindMesh();
    if (engine::SkeletonAnimation* mesh = _skeleton.Get()) mesh->SetAnimation(0, name, loop);
}

const std::string& MeshItem::Animation() const {
    // Static, so the returned reference stays valid when there is no model.
    static const std::string none;
    const engine::SkeletonAnimation* mesh = _skeleton.Get();
    return mesh ? mesh->CurrentAnimationName(0) : none;
}

void MeshItem::DumpState(nlohmann::ordered_json& out) const { out["animation"] = Animation(); }
