#pragma once
#include <functional>

#include "sdk/AdWaterfall.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace PellimarSDK {

// The rewarded slot. Each accepted show calls its callback exactly once: true when the reward
// is earned (at most one reward per show), false when the ad closes without it or fails to show.
class Rewarded : public engine::ComponentT<Rewarded, AdWaterfall> {
public:
    using Callback = std::function<void(bool)>;
    static constexpr double RELOAD_AFTER_FAILED_SHOW = 2;

    void InitializeRewardedAds(std::vector<std::string> ids) { InitializeAds(std::move(ids)); }
    // With no ad ready: callBack(false), onAdsNotAvailable(), a load and the toast "No Ads Available!".
    void ShowRewarded(Callback callBack, std::function<void()> onAdsNotAvailable);
    bool IsAvailable() const { return IsReady(); }

    static void Describe(engine::ClassBuilder<Rewarded>&) {}

protected:
    AdFormat Format() const override { return AdFormat::REWARDED; }
    const char* LoadedEvent() const override { return "af_rewarded_api_called"; }
    void AttachHandlers(IFullScreenAd& ad) override;
    void LogRetry(double delaySeconds) override;

private:
    void Finish(bool earned);
    void OnClosed();
    void OnFailedToShow();

    Callback _callBack;  // the running show's callback; cleared before it runs, so it runs once
};

}  // namespace PellimarSDK
