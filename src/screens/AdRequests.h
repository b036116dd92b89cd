#pragma once
#include <functional>

// The screens' two calls into the ad layer, on whatever mediation is installed in
// PellimarSDK::AdStack. A rewarded request always answers exactly once: true for an earned
// reward, false otherwise (no layer, no ad ready, an ad already showing, closed early), so
// a caller waiting for it never stays locked. An interstitial request may show one.
class AdRequests {
public:

    // `callback(true)` only when the reward was earned; always called exactly once.
    static void ShowRewarded(std::function<void(bool)> callback);
    // A screen change: an interstitial may be shown.
    static void ShowInterstitials();
};
