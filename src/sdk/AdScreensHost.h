#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "sdk/IAdScreens.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace PellimarSDK {

class Adbreak;

// What the ad layer needs of the screens until the interface manager takes it over (it installs
// its own IAdScreens): the countdown panel on a canvas of its own over the game, toasts through
// the toast service, and no splash (an interstitial is shown at once). Kept across scene loads.
class AdScreensHost : public engine::ComponentT<AdScreensHost>, public IAdScreens {
public:
    static constexpr const char* ADS_BREAK_TEMPLATE = "Prefabs/UI/AdsBreak";
    static constexpr int SORTING_ORDER = 29000;  // over the game, under the test-ad network's ads

    void DelayShowSplash(std::function<void()> onShown) override;
    void ActiveSplash(bool) override {}
    void ShowAdsBreak(std::function<void()> onDone) override;
    bool IsAdsBreakShowing() const override;
    void StopAdsBreak() override;
    void ShowToast(const std::string& message) override;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<AdScreensHost>&) {}

private:
    Adbreak* Panel();
    engine::Ref<Adbreak> _frameAdsBrek;
};

}  // namespace PellimarSDK
