/*
 * Lets the player browse hair styles and request one, with _isClick locking the buttons while the
 * machine plays. A request just emits MAKE_HAIR; the lock comes when PLAY_MACHINE_HAIR arrives and
 * ActiveAnim runs. SetClickable ends the lock, normally from the animation's last stage.
 */
#include "props/HairMachineController.h"

void HairMachineController::OnEnable() {
    PropController::OnEnable();
    SetUpData();
    _onPlay.Listen([self = engine::Ref<HairMachineController>(this)](int) {
        if (HairMachineController* m = self.Get(); m && m->IsActiveAndEnabled()) m->ActiveAnim();
    });
}

void HairMachineController::OnDisable() {
    _onPlay.Stop();
    if (!_isClick) SetClickable();
    PropController::OnDisable();
}

void HairMachineController::SetUpData() {
    const int count = CountStyles();
    // Brings an index loaded from the template into the list: with 3 styles, 7 becomes 2 and -1
    // becomes 0.
    _index = count == 0 ? 0 : (_index < 0 ? 0 : (_index >= count ? count - 1 : _index));
    engine::Image* image = _image.Get();
    if (!image || count == 0) return;
    image->SetSprite(_listSprites[static_cast<size_t>(_index)]);
    image->SetNativeSize();
}

void HairMachineController::OnClickNegative(int delta) {
    if (!_isClick) return;
    PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
    const int count = CountStyles();
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, hence the added count: with 5 styles,
    // going back from 0 gives (-1 + 5) % 5 = 4.
    _index = ((_index + delta) % count + count) % count;
    SetUpData();
}

void HairMachineController::OnClickMakeHair() {
    if (!_isClick) return;
    PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
    // The buttons stay usable after this, as the lock waits for the answering event.
    EventManager::EmitEvent(EventManager::EVENT_TYPE::MAKE_HAIR, _index);
}

void HairMachineController::ActiveAnim() {
    _isClick = false;
    engine::Animator* anim = _anim.Get();
    if (!anim) {
        // Nothing to play: the effect and the end come at once.
        PlayEff();
        SetClickable();
        return;
    }
    anim->SetEnabled(true);
    anim->Play(ANIM_STATE);
}

void HairMachineController::PlayEff() {
    if (engine::ParticleSystem* eff = _eff.Get()) eff->Play();
    PlaySound(Configs::SOUND_TYPE::MACHINE_HAIR);
}

void HairMachineController::SetClickable() {
    _isClick = true;
    if (engine::Animator* anim = _anim.Get()) anim->SetEnabled(false);
}

void HairMachineController::DumpState(nlohmann::ordered_json& out) const {
    out["index"] = _index;
    out["clickable"] = _isClick;
}
