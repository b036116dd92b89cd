/*
 * Plays the lamp's "active" animation when the pointer is released and reports whether it is still
 * running, reading that from the skeleton's track 0 and keeping no flag of its own.
 */
#include "props/GenieController.h"

void GenieController::OnPointerUp(const engine::PointerEvent& e) {
    MeshItem::OnPointerUp(e);
    PlayAnim("active", false);
}

bool GenieController::IsGenieOut() const {
    const engine::SkeletonAnimation* mesh = Mesh();
    // The name alone is not enough, because a finished animation can still be the current one on
    // its track.
    return mesh && mesh->CurrentAnimationName(0) == "active" && !mesh->IsTrackComplete(0);
}

void GenieController::DumpState(nlohmann::ordered_json& out) const {
    MeshItem::DumpState(out);
    out["playing"] = IsGenieOut();
}
