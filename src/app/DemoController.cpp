/*
 * Handles a demo scene's clicks by playing sounds, toggling the stored music flag and cycling a
 * character's skin. Describe publishes the references and click handlers under string names, so
 * those strings must match whatever refers to them. Managers and references are looked up at each
 * use and skipped when absent, so a click still does the rest of its work.
 */
#include "app/DemoController.h"

#include <array>

#include "core/Configs.h"
#include "core/UserData.h"
#include "engine/content/Registry.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "ui/AudioManager.h"
#include "ui/ToastService.h"

namespace {
constexpr std::array<const char*, 2> OUTFITS = {"Style/Red", "Style/Blue"};
}

void DemoController::Describe(engine::ClassBuilder<DemoController>& c) {
    c.Field("_character", &DemoController::_character)
        .Field("_musicLabel", &DemoController::_musicLabel)
        .Method("OnClickSound", &DemoController::OnClickSound)
        .Method("OnClickMusic", &DemoController::OnClickMusic)
        .Method("OnClickOutfit", &DemoController::OnClickOutfit);
}

void DemoController::Start() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(Configs::MUSIC_TYPE::HOME_DRESS_UP);
    ShowMusicLabel();
}

void DemoController::OnClickSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::POP);
    if (ToastService* toasts = ToastService::Instance()) toasts->ShowToast("Pop!");
}

void DemoController::OnClickMusic() {
    // The flag flips first because the audio branch and the label both read it back; the label
    // follows even without an AudioManager.
    UserData::SetIsMusic(!UserData::IsMusic());
    if (AudioManager* audio = AudioManager::Instance()) {
        if (UserData::IsMusic()) audio->PlayMusic(Configs::MUSIC_TYPE::HOME_DRESS_UP);
        else audio->StopMusic();
    }
    ShowMusicLabel();
}

void DemoController::OnClickOutfit() {
    // Wraps over two outfits as 0, 1, 0. Start applies no skin, so the first click picks index 1,
    // "Style/Blue".
    _outfit = (_outfit + 1) % static_cast<int>(OUTFITS.size());
    if (auto* character = _character.Get()) character->SetSkin(OUTFITS[static_cast<size_t>(_outfit)]);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::DRESS_UP);
}

void DemoController::ShowMusicLabel() {
    if (auto* label = _musicLabel.Get()) label->SetText(UserData::IsMusic() ? "Music on" : "Music off");
}
