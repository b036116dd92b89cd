#pragma once
#include <functional>

// The screens' two calls into the ad layer, on whatever mediation is installed in
// PellimarSDK::AdStack. With none installed a rewarded request answers false (what is
// locked stays locked) and an interstitial request does nothing.
class AdRequests {
public:

    // `callback(true)` only when the reward was earned; always called exactly once.
    static void ShowRewarded(std::function<void(bool)> callback);
    // A screen change: an interstitial may be shown.
    static void ShowInterstitials();
};
