#pragma once
#include <functional>

namespace PellimarSDK {

// The mediation layer: the only way to full-screen ads and the standard banner. The game's
// screens call ShowInterstitials(false, nullptr) at screen changes and ShowRewarded(callback)
// (or UIManager::ShowUnlockItem) to unlock something.
class IMediationManager {
public:
    using Callback = std::function<void(bool)>;

    virtual ~IMediationManager() = default;
    // Sets up the ad slots once consent is settled; never lets an error escape.
    virtual void InitializeMediation() = 0;
    // Shows or hides the standard (refreshing) banner.
    virtual void ShowBanner(bool isEnable) = 0;
    // Asks for an interstitial. The screen change that follows does not wait: the ad, when
    // one is shown, covers it. callBack (may be empty) is told whether an ad was shown.
    virtual void ShowInterstitials(bool isResume, Callback callBack) = 0;
    // Shows a rewarded ad. callBack(true) runs once, only when the reward is earned; with no
    // ad ready the toast "Ad is not available" is shown and callBack does not run.
    virtual void ShowRewarded(Callback callBack) = 0;
    // An interstitial is loaded and can be shown, and the interval since the last one has passed.
    virtual bool CanShowAdsInter() const = 0;
    // An interstitial is loaded and can be shown.
    virtual bool IsInterReady() const = 0;
    // A rewarded ad is loaded and can be shown.
    virtual bool IsRewardedReady() const = 0;
    // A full-screen ad is being shown (or about to be).
    virtual bool IsShowingAds() const = 0;
};

}  // namespace PellimarSDK
