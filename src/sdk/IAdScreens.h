#pragma once
#include <functional>
#include <string>

namespace PellimarSDK {

// What the ad layer asks of the game's screens (the interface manager implements it):
// the splash faded in right before an interstitial, the countdown panel before it, toasts.
// With none installed the ad layer shows ads without a splash, skips the countdown and
// sends toasts to the toast service.
class IAdScreens {
public:
    virtual ~IAdScreens() = default;
    // Fades the splash in ("inter_delay_time" tenths of a second), then runs onShown.
    virtual void DelayShowSplash(std::function<void()> onShown) = 0;
    virtual void ActiveSplash(bool isActive) = 0;
    // Opens the countdown panel; onDone runs when it ends (not when it is stopped).
    virtual void ShowAdsBreak(std::function<void()> onDone) = 0;
    virtual bool IsAdsBreakShowing() const = 0;
    // Hides the countdown panel and drops its continuation.
    virtual void StopAdsBreak() = 0;
    virtual void ShowToast(const std::string& message) = 0;
};

}  // namespace PellimarSDK
