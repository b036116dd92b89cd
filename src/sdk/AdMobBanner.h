#pragma once
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/BannerType.h"
#include "sdk/IAdMobBanner.h"
#include "sdk/IBannerView.h"
#include "sdk/PL_Singleton.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace PellimarSDK {

// The single banner of the collapsible mode: loaded as a normal banner or as a collapsible one
// (opening tall from the bottom), switched by the game at set moments; a collapsible banner is
// reloaded after "time_reload_collap_ad" seconds of game time (as collapsible again while
// "show_collap_endgame" is on, else once more as normal). Nothing is requested before consent
// allows ads: a load asked for earlier waits and runs then. Kept across scene loads.
class AdMobBanner : public PL_Singleton<AdMobBanner>, public IAdMobBanner {
public:
    std::string ANDROID_AD_UNIT_ID;
    bool IsDebug = false;
    BANNER_POSITION _bannerPosition = BANNER_POSITION::BOTTOM;
    static constexpr const char* TEST_UNIT_ID = "test/banner/collapsible";

    void LoadAd(BANNER_TYPE type) override;
    void DestroyBannerView();
    // Runs the load that waited for consent, if any.
    void OnAdsAllowed();

    const std::shared_ptr<IBannerView>& View() const { return _bannerView; }
    bool HasReloadTimer() const { return _reloadTimer != 0; }
    nlohmann::ordered_json Dump() const;
    // A new "collapsible_request_id": a random GUID in its standard text form.
    static std::string NewGuid();

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<AdMobBanner>& c);

private:
    void StopTimers();
    void OnReloadTimer();

    std::shared_ptr<IBannerView> _bannerView;
    std::optional<BANNER_TYPE> _waitingForConsent;
    BANNER_TYPE _type = BANNER_TYPE::NORMAL;
    int _reloadTimer = 0;  // the running reload timer, 0 when none
};

}  // namespace PellimarSDK
