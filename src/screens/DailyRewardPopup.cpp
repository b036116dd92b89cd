/*
 * Runs the daily reward calendar from the stored count of claimed days and the time of the last
 * claim, both kept in UserData. SetUpDailyRewardPopup draws the buttons and days from them and
 * runs again after a claim. The plain button reaches Claim directly, the double one through a
 * rewarded ad whose answer may come at once or much later. Claim stores the time, unlocks the
 * days, raises the count and schedules the popup's closing; OnDisable stops what would otherwise
 * go on running.
 */
#include "screens/DailyRewardPopup.h"

#include <string>

#include <spdlog/spdlog.h>

#include "core/IUIManager.h"
#include "core/UserData.h"
#include "core/Utils.h"
#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/LocalClock.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "screens/AdRequests.h"
#include "screens/ItemReward.h"
#include "screens/SelectRoom.h"
#include "screens/UIManager.h"
#include "sdk/SDKManager.h"
#include "ui/AudioManager.h"

namespace tw = engine::tween;
using STATE = Configs::DAILY_BONUS_STATE;

void DailyRewardPopup::Describe(engine::ClassBuilder<DailyRewardPopup>& c) {
    c.Base<Popup>()
        .Field("_listButton", &DailyRewardPopup::_listButton)
        .Field("_claimButtons", &DailyRewardPopup::_claimButtons)
        .Field("_textLater", &DailyRewardPopup::_textLater)
        .Field("_btnX2", &DailyRewardPopup::_btnX2)
        .Method("OnClickClaim", &DailyRewardPopup::OnClickClaim)
        .Method("OnClickClaimX2", &DailyRewardPopup::OnClickClaimX2)
        .Method("OnClickClose", &DailyRewardPopup::OnClickClose);
}

bool DailyRewardPopup::IsAvailable() {
    return UserData::DailyRewardCount() < DAYS && DollBase::Utils::CheckValidDailyBonus();
}

void DailyRewardPopup::Open() {
    // The state is set before the fade, so the popup does not appear with the last showing's
    // buttons.
    SetUpDailyRewardPopup();
    OnFadeIn();
}

void DailyRewardPopup::SetUpDailyRewardPopup() {
    const bool available = IsAvailable();
    if (engine::Node* claim = _claimButtons.Get()) claim->SetActive(available);
    if (engine::Node* later = _textLater.Get()) later->SetActive(!available);
    if (engine::Node* x2 = _btnX2.Get()) {
        // A killed pulse leaves the button at whatever size it had reached, so the scale is reset
        // before a new one starts from it.
        tw::DOKill(x2);
        x2->SetLocalScale({1, 1, 1});
        if (available)
            tw::DOScale(x2, PULSE_SCALE, PULSE_SECONDS).SetLoops(-1, tw::LoopType::Yoyo).SetUpdate(true);
    }
    const int n = UserData::DailyRewardCount();
    for (size_t i = 0; i < _listButton.size(); ++i) {
        ItemReward* day = _listButton[i].Get();
        if (!day) continue;
        const int index = static_cast<int>(i);
        // The count is also the index of the next day. With 2 claimed and a claim allowed, days 0
        // and 1 show as claimed, 2 as available and the rest as unavailable; when no claim is
        // allowed, day 2 is unavailable too.
        day->SetState(available && index == n ? STATE::AVAILABLE : index < n ? STATE::CLAIMED : STATE::UNAVAILABLE);
    }
    // The first showing starts the calendar. A stored time that cannot be read is kept (it
    // counts as none for the day rule) until a real claim replaces it.
    if (UserData::TimeDailyReward().empty())
        UserData::SetTimeDailyReward(engine::LocalClock::FormatInvariant(engine::LocalClock::Now()));
}

void DailyRewardPopup::UnlockItem(int day) {
    // A double claim on the last day also asks for day 7, which ends here without unlocking
    // anything.
    if (day < 0 || day >= static_cast<int>(_listButton.size()) || day >= DAYS) return;
    ItemReward* reward = _listButton[day].Get();
    if (!reward) return;
    UserData unlocks;
    for (const RewardItem& item : reward->ListReward()) {
        // An entry may carry a name, a catalog with an id, or both, and each is unlocked on its
        // own.
        if (!item.Name.empty()) UserData::SetUnlock(item.Name);
        if (!item.Catalog.empty() && item.Id >= 0) unlocks.SaveUnlockData(item.Catalog, item.Id);
    }
}

void DailyRewardPopup::OnClickClaim(int multiply) {
    if (!CanClick()) return;
    Claim(multiply == 2 ? 2 : 1);
}

void DailyRewardPopup::Claim(int multiply) {
    const int n = UserData::DailyRewardCount();
    // Asked again although the button was shown, because the ad's answer arrives later and without
    // passing CanClick.
    if (n >= DAYS || !DollBase::Utils::CheckValidDailyBonus()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
    // Stored before SetUpDailyRewardPopup runs below, since that asks the day rule again and must
    // see this claim.
    UserData::SetTimeDailyReward(engine::LocalClock::FormatInvariant(engine::LocalClock::Now()));
    for (int i = 0; i < multiply; ++i) {
        UnlockItem(n + i);
        // Events count days from 1. A double claim at n = 6 sends claim_day_7 only, and the count
        // becomes 8, which the DAYS tests treat as finished.
        if (n + i + 1 <= DAYS) PellimarSDK::SDKManager::AddTrackingEvent("claim_day_" + std::to_string(n + i + 1));
    }
    RefreshSelectRoom();
    UserData::SetDailyRewardCount(n + multiply);
    SetUpDailyRewardPopup();
    engine::CancelInvoke(this);
    _closeCall = engine::Invoke(this, CLOSE_DELAY, [this] {
        // Cleared before hiding, so an OnDisable caused by the hide finds no pending call to
        // cancel.
        _closeCall = 0;
        OnClickHide();
        RefreshSelectRoom();
    }, true);
}

void DailyRewardPopup::OnClickClaimX2() {
    if (!CanClick() || _isAskingAd) return;
    // Set before the request, because ShowRewarded may answer before it returns; set afterwards,
    // the flag would stay up and block the button for good.
    _isAskingAd = true;
    // The popup can be destroyed while the ad plays, so the callback looks it up again instead of
    // keeping a plain pointer.
    engine::Ref<DailyRewardPopup> self(this);
    AdRequests::ShowRewarded([self](bool earned) {
        DailyRewardPopup* popup = self.Get();
        if (popup) popup->_isAskingAd = false;
        if (!earned) {
            if (IUIManager* ui = IUIManager::Current()) ui->ShowToast(NO_ADS);
            return;
        }
        if (popup && popup->GetNode().ActiveInHierarchy()) popup->Claim(2);
    });
}

void DailyRewardPopup::OnClickClose() {
    if (!CanClick()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
    OnClickHide();
}

void DailyRewardPopup::RefreshSelectRoom() {
    UIManager* ui = UIManager::IfExists();
    if (auto* room = ui ? dynamic_cast<SelectRoom*>(ui->_selectRoom.Get()) : nullptr) room->CheckBtnDailyBonus();
}

void DailyRewardPopup::OnDisable() {
    Popup::OnDisable();
    // The pulse loops without end, so it has to be stopped here. A close left pending could hide
    // the popup's next showing.
    if (engine::Node* x2 = _btnX2.Get()) tw::DOKill(x2);
    if (_closeCall) engine::CancelInvoke(this);
    _closeCall = 0;
}
