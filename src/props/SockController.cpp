/*
 * The animator's own enabled flag is the whole playing state: a press sets it, ActiveAnim(false)
 * clears it, and without an animator IsPlaying stays false.
 */
#include "props/SockController.h"

void SockController::OnPointerDown(const engine::PointerEvent&) {
    if (!IsPlaying()) ActiveAnim(true);
}

void SockController::ActiveAnim(bool isActive) {
    if (engine::Animator* anim = _anim.Get()) anim->SetEnabled(isActive);
}

bool SockController::IsPlaying() const {
    const engine::Animator* anim = _anim.Get();
    return anim && anim->Enabled();
}

void SockController::DumpState(nlohmann::ordered_json& out) const { out["playing"] = IsPlaying(); }
