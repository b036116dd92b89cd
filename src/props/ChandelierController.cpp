/*
 * Uses the animator's enabled flag as the whole swing state: a press enables it and plays the
 * blink sound, and a press during a swing is ignored.
 */
#include "props/ChandelierController.h"

void ChandelierController::OnPointerDown(const engine::PointerEvent& e) {
    (void)e;
    if (!IsSwinging()) {
        ActiveAnim(true);
        PlaySound(Configs::SOUND_TYPE::BLINK);
    }
}

void ChandelierController::ActiveAnim(bool isActive) {
    engine::Animator* anim = _anim.Get();
    if (!anim) return;
    anim->SetEnabled(isActive);  // enabling starts the swing from its first frame
}

bool ChandelierController::IsSwinging() const {
    const engine::Animator* anim = _anim.Get();
    return anim && anim->Enabled();
}
