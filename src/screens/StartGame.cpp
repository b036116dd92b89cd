/*
 * Opens the settings popup of a LoadingScene that already exists and then plays the click; with no
 * such scene, or while clicks are barred, nothing happens.
 */
#include "screens/StartGame.h"

#include "engine/content/Registry.h"
#include "screens/LoadingScene.h"
#include "ui/AudioManager.h"

void StartGame::Describe(engine::ClassBuilder<StartGame>& c) {
    c.Base<Scene>().Method("OnClickSetting", &StartGame::OnClickSetting);
}

void StartGame::OnClickSetting() {
    LoadingScene* title = LoadingScene::IfExists();
    if (!title || !IsAllowClick()) return;
    title->ShowSettingPopup();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
}
