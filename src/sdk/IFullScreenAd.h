#pragma once
#include <functional>
#include <string>

#include "sdk/AdTypes.h"

namespace PellimarSDK {

// One loaded full-screen ad (interstitial, rewarded or app-open) of the ad SDK. Its
// events arrive on the main thread; a handler may destroy the ad (the SDK keeps the ad
// alive until the handler returns). Set events before Show.
class IFullScreenAd {
public:
    struct Events {
        std::function<void(const AdValue&)> OnAdPaid;
        std::function<void()> OnAdImpressionRecorded;
        std::function<void()> OnAdClicked;
        std::function<void()> OnAdFullScreenContentOpened;
        std::function<void()> OnAdFullScreenContentClosed;
        std::function<void(const AdError&)> OnAdFullScreenContentFailed;
    };

    virtual ~IFullScreenAd() = default;
    virtual AdFormat Format() const = 0;
    virtual const std::string& AdUnitId() const = 0;
    // Loaded, not shown yet, not destroyed and not expired.
    virtual bool CanShowAd() const = 0;
    // Shows the ad; a rewarded ad calls onReward(amount) once when the reward is earned.
    // An ad that cannot be shown reports OnAdFullScreenContentFailed instead.
    virtual void Show(std::function<void(int amount)> onReward = nullptr) = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
    virtual void SetEvents(Events events) = 0;
};

}  // namespace PellimarSDK
