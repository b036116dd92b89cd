#pragma once
#include <functional>

#include "sdk/AdWaterfall.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace PellimarSDK {

// The interstitial slot. The interval ("ads_interval" seconds of real time) counts from the
// close of the last interstitial (and from its show, until it closes).
class Interstitials : public engine::ComponentT<Interstitials, AdWaterfall> {
public:
    using Callback = std::function<void(bool)>;
    static constexpr double RELOAD_AFTER_CLOSE = 2;

    void InitializeInterstitialAds(std::vector<std::string> ids) { InitializeAds(std::move(ids)); }
    // Shows the held interstitial when the interval has passed; callBack(true) once it is shown,
    // callBack(false) on every path that shows nothing.
    void ShowInterstitial(Callback callBack);
    bool IsEnoughTime() const;
    void ResetTimeInter();
    double LastShownTime() const { return _lastShownTime; }

    static void Describe(engine::ClassBuilder<Interstitials>&) {}

protected:
    AdFormat Format() const override { return AdFormat::INTERSTITIAL; }
    const char* LoadedEvent() const override { return "af_inters_api_called"; }
    void AttachHandlers(IFullScreenAd& ad) override;

private:
    void OnClosed();
    void OnFailedToShow();
    void OnOpened();

    double _lastShownTime = -999;  // real seconds; far back, so the first interstitial is never held back
};

}  // namespace PellimarSDK
