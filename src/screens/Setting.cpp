/*
 * Shows the stored music, sound and vibration flags as on or off pictures and flips them on a tap.
 * The three switch handlers take the same path: give up unless CanClick allows the tap, play the
 * click, flip the flag in UserData, then call SetUpdata. SetUpdata reads all three flags back from
 * UserData, so no second copy is held here that could drift from what is stored.
 */
#include "screens/Setting.h"

#include "core/IUIManager.h"
#include "core/UserData.h"
#include "engine/content/Registry.h"
#include "engine/ui/Image.h"
#include "room/GamesManager.h"
#include "ui/AudioManager.h"

namespace {
void Click() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
}
void Show(const engine::Ref<engine::Image>& image, bool on, const engine::SpritePtr& onSprite,
          const engine::SpritePtr& offSprite) {
    if (engine::Image* i = image.Get()) i->SetSprite(on ? onSprite : offSprite);
}
}  // namespace

void Setting::Describe(engine::ClassBuilder<Setting>& c) {
    c.Base<Popup>()
        .Field("_sound", &Setting::_sound)
        .Field("_music", &Setting::_music)
        .Field("_vibrate", &Setting::_vibrate)
        .Field("_soundOn", &Setting::_soundOn)
        .Field("_soundOff", &Setting::_soundOff)
        .Field("_musicOn", &Setting::_musicOn)
        .Field("_musicOff", &Setting::_musicOff)
        .Field("_vibrateOn", &Setting::_vibrateOn)
        .Field("_vibrateOff", &Setting::_vibrateOff)
        .Method("OnClickMusic", &Setting::OnClickMusic)
        .Method("OnClickSound", &Setting::OnClickSound)
        .Method("OnClickVibrate", &Setting::OnClickVibrate)
        .Method("OnClickClose", &Setting::OnClickClose);
}

void Setting::Open() {
    OnFadeIn();
    SetUpdata();
}

void Setting::SetUpdata() {
    Show(_music, UserData::IsMusic(), _musicOn, _musicOff);
    Show(_sound, UserData::IsSound(), _soundOn, _soundOff);
    Show(_vibrate, UserData::IsVibrate(), _vibrateOn, _vibrateOff);
}

void Setting::OnClickMusic() {
    if (!CanClick()) return;
    Click();
    AudioManager* audio = AudioManager::Instance();
    // Music needs more than the flag: the track is also stopped or started at once. The flag is
    // stored first, so an audio manager that consults it finds the new value.
    if (UserData::IsMusic()) {
        UserData::SetIsMusic(false);
        if (audio) audio->StopMusic();
    } else {
        UserData::SetIsMusic(true);
        if (audio) audio->PlayMusic();
    }
    SetUpdata();
}

void Setting::OnClickSound() {
    if (!CanClick()) return;
    // The click is asked for before the flip, so the old value of the sound flag applies to it.
    Click();
    UserData::SetIsSound(!UserData::IsSound());
    SetUpdata();
}

void Setting::OnClickVibrate() {
    if (!CanClick()) return;
    Click();
    UserData::SetIsVibrate(!UserData::IsVibrate());
    SetUpdata();
}

// Undoes what UIManager::ShowSettingPopup set up: the IsOpenSettings mark and the raised canvas
// order. With neither manager around, the popup still hides.
void Setting::OnClickClose() {
    if (!CanClick()) return;
    if (GamesManager* games = GamesManager::IfExists()) games->IsOpenSettings = false;
    if (IUIManager* ui = IUIManager::Current()) ui->SetUpLayerUI(LAYER_NORMAL);
    OnClickHide();
    Click();
}
