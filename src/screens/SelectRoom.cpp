/*
 * Runs the buttons laid over the castle map. Click handlers first check that the screen accepts
 * clicks and that no popup is up, then play the click sound and pass the work on: popups to the UI
 * manager, the day change to NightDayManager. The day/night button is disabled for slightly longer
 * than the switch takes, which ties its icon to the flag stored at the switch's end.
 */
#include "screens/SelectRoom.h"

#include "core/IUIManager.h"
#include "core/UserData.h"
#include "engine/content/Registry.h"
#include "engine/scene/AppEvents.h"
#include "engine/scene/World.h"
#include "engine/time/DelayedCalls.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "screens/NightDayManager.h"
#include "screens/UIManager.h"
#include "ui/AudioManager.h"

namespace {
void Click() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
}
}  // namespace

void SelectRoom::Describe(engine::ClassBuilder<SelectRoom>& c) {
    c.Base<Scene>()
        .Field("_up", &SelectRoom::_up)
        .Field("_down", &SelectRoom::_down)
        .Field("_imgNightDay", &SelectRoom::_imgNightDay)
        .Field("_spriteDay", &SelectRoom::_spriteDay)
        .Field("_spriteNight", &SelectRoom::_spriteNight)
        .Field("_btnNightDay", &SelectRoom::_btnNightDay)
        .Field("_btnDailyReward", &SelectRoom::_btnDailyReward)
        .Method("OnClickDailyReward", &SelectRoom::OnClickDailyReward)
        .Method("OnClickSetting", &SelectRoom::OnClickSetting)
        .Method("OnClickNightDay", &SelectRoom::OnClickNightDay);
}

void SelectRoom::Start() {
    ChangeIconNightDay();
    CheckBtnDailyBonus();
}

void SelectRoom::OnClickDailyReward() {
    IUIManager* ui = IUIManager::Current();
    if (!IsAllowClick() || !ui || ui->IsShowPopup()) return;
    Click();
    ui->ShowDailyReward();
}

void SelectRoom::OnClickSetting() {
    IUIManager* ui = IUIManager::Current();
    if (!IsAllowClick() || !ui || ui->IsShowPopup()) return;
    Click();
    ui->ShowSettingPopup();
}

NightDayManager* SelectRoom::FindNightDay() {
    // Looked up on first need and kept; if the reference no longer resolves, the world is searched
    // again.
    if (!_nightDay)
        if (engine::World* world = engine::World::Current()) _nightDay = world->FindObjectOfType<NightDayManager>();
    return _nightDay.Get();
}

void SelectRoom::EnableNightDayButton() {
    // The icon is chosen from the stored flag, so this must run after the switch has stored it.
    ChangeIconNightDay();
    if (engine::Button* button = _btnNightDay.Get()) button->SetInteractable(true);
}

void SelectRoom::OnClickNightDay() {
    IUIManager* ui = IUIManager::Current();
    // Unlike the two handlers above, this one works without a UI manager, since it opens no popup.
    if (!IsAllowClick() || (ui && ui->IsShowPopup())) return;
    engine::Button* button = _btnNightDay.Get();
    if (button && !button->Interactable()) return;
    Click();
    NightDayManager* nightDay = FindNightDay();
    // The button is disabled only once a switch has really started; a refused one returns here and
    // leaves it usable.
    if (!nightDay || !nightDay->SetNightOrDay()) return;
    if (button) button->SetInteractable(false);
    // The switch stores its flag after 1.5 seconds and this fires after 1.6, so the icon is read
    // from the new value.
    engine::Invoke(this, NIGHT_DAY_BUTTON_SECONDS, [this] { EnableNightDayButton(); }, true);
}

void SelectRoom::SetActiveUp(bool isActive) {
    if (engine::Node* up = _up.Get()) up->SetActive(isActive);
}

void SelectRoom::SetActiveDown(bool isActive) {
    if (engine::Node* down = _down.Get()) down->SetActive(isActive);
}

void SelectRoom::ChangeIconNightDay() {
    if (engine::Image* image = _imgNightDay.Get()) image->SetSprite(UserData::IsNight() ? _spriteNight : _spriteDay);
}

void SelectRoom::CheckBtnDailyBonus() {
    // Counts 0 to 6 show the button; from 7 on, all days are collected and it is hidden.
    if (engine::Node* button = _btnDailyReward.Get()) button->SetActive(UserData::DailyRewardCount() < DAILY_DAYS);
}

void SelectRoom::OnBackKey() {
    // The gate only receives the quit request as a callback, so nothing quits unless the hold is
    // completed.
    if (!IsAllowClick()) return;
    // Leaving the app from the map: only a grown-up may.
    if (UIManager* ui = UIManager::IfExists()) ui->ShowParentalGate([] { engine::AppEvents::QuitRequest().Emit(); });
}
