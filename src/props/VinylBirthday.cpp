/*
 * One flag drives both the music object and the choice between party song and room music; Toggle
 * flips it even when the object or the audio manager is absent.
 */
#include "props/VinylBirthday.h"

#include "ui/AudioManager.h"

void VinylBirthday::Start() {
    if (engine::Node* music = _music.Get()) music->SetActive(_isMusicOn);
}

void VinylBirthday::OnPointerUp(const engine::PointerEvent& e) {
    (void)e;
    Toggle();
}

void VinylBirthday::Toggle() {
    _isMusicOn = !_isMusicOn;
    if (engine::Node* music = _music.Get()) music->SetActive(_isMusicOn);
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    if (_isMusicOn) audio->PlayOnStage(audio->Clip(_song));
    else audio->PlayOutStage();
}
