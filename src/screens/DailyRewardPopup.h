#pragma once
#include <vector>

#include "ui/Popup.h"

namespace engine {
template <class T> class ClassBuilder;
}
class ItemReward;

// The seven-day calendar: one day is claimable per calendar day; claiming unlocks that
// day's rewards and moves on; the double claim (after a rewarded ad) takes two days at
// once. From seven claimed days on nothing more is offered.
class DailyRewardPopup : public engine::ComponentT<DailyRewardPopup, Popup> {
public:
    static constexpr int DAYS = 7;
    static constexpr float PULSE_SCALE = 1.15f;
    static constexpr float PULSE_SECONDS = 0.5f;
    static constexpr float CLOSE_DELAY = 0.5f;
    static constexpr const char* NO_ADS = "No Ads Available";

    // Claimable now: the calendar's day rule and fewer than seven days claimed.
    static bool IsAvailable();

    void Open() override;
    void SetUpDailyRewardPopup();
    void OnClickClaim(int multiply);
    void OnClickClaimX2();
    void OnClickClose();
    void OnBackKey() override { OnClickClose(); }
    // Unlocks the rewards of day `day` (0-based); nothing beyond the calendar.
    void UnlockItem(int day);

    void OnDisable() override;

    static void Describe(engine::ClassBuilder<DailyRewardPopup>& c);

private:
    void Claim(int multiply);
    void RefreshSelectRoom();

    std::vector<engine::Ref<ItemReward>> _listButton;
    engine::Ref<engine::Node> _claimButtons;
    engine::Ref<engine::Node> _textLater;
    engine::Ref<engine::Node> _btnX2;
    int _closeCall = 0;          // the pending close after a claim, 0 = none
    bool _isAskingAd = false;    // the double claim's ad is on its way; X2 asks once
};
