/*
 * Toggles the lamp on a press, keeping the lit state in _isClick.
 */
#include "props/LampController.h"

void LampController::OnPointerDown(const engine::PointerEvent& e) {
    (void)e;
    if (engine::ParticleSystem* light = _light.Get()) {
        if (_isClick) light->Stop();
        else light->Play();
    }
    // The particles above read the old state, the glow below the new one.
    _isClick = !_isClick;
    if (engine::Node* glow = _glow.Get()) glow->SetActive(_isClick);
    PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
}
