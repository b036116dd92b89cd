/*
 * Switches the piano between its two tunes once it is unlocked. _isPlayMusic1 tells which tune is
 * current; CheckPlaySound picks the other animation and music from it, then flips it. On an open
 * piano Start sets the flag with the first animation, so the first tap goes to the second tune.
 */
#include "props/PianoController.h"

#include "props/PropController.h"
#include "props/PropUnlock.h"
#include "ui/AudioManager.h"

bool PianoController::IsLocked() const { return !PropUnlock::IsOpen(OPEN_KEY); }

void PianoController::Start() {
    MeshItem::Start();
    if (!IsLocked()) {
        _isPlayMusic1 = true;
        PlayAnim("play_music1", true);
    } else {
        PlayAnim("lock", false);
    }
}

void PianoController::OnPointerDown(const engine::PointerEvent& e) {
    (void)e;
    if (PropUnlock::PopupShown()) return;
    PropController::PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
    if (!IsLocked()) {
        CheckPlaySound();
        return;
    }
    PropUnlock::Ask(this, {OPEN_KEY, UNLOCK_EVENT, NodePtr(), true}, [ref = engine::Ref<PianoController>(this)] {
        // A piano locked at Start still has _isPlayMusic1 false, so unlocking it begins with the
        // first tune.
        if (PianoController* piano = ref.Get()) piano->CheckPlaySound();
    });
}

void PianoController::CheckPlaySound() {
    AudioManager* audio = AudioManager::Instance();
    if (_isPlayMusic1) {
        PlayAnim("play_music2", true);
        if (audio) audio->ChangeMusicCastle01(false);
    } else {
        PlayAnim("play_music1", true);
        if (audio) audio->ChangeMusicCastle01(true);
    }
    _isPlayMusic1 = !_isPlayMusic1;
}

void PianoController::DumpState(nlohmann::ordered_json& out) const {
    MeshItem::DumpState(out);
    out["locked"] = IsLocked();
    // 0 stands for locked, 1 and 2 for the current tune.
    out["tune"] = IsLocked() ? 0 : (_isPlayMusic1 ? 1 : 2);
}
