#pragma once
#include "core/Singleton.h"
#include "engine/scene/Object.h"
#include "sdk/BannerType.h"

class ILoadingScreen;
namespace engine {
template <class T> class ClassBuilder;
}
namespace PellimarSDK {
class IAdMobBanner;
}

// The app-level manager made by the title scene and kept for the whole run: fixes the
// frame settings, decides day or night from the local clock on its first frame, starts
// the ad chain (ads SDK, then consent, then app-open ads and mediation) and chooses
// which banner to show.
class GameManagerData : public Singleton<GameManagerData> {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    // The remote switch for the collapsible banner, as copied into the stored settings.
    static constexpr const char* SHOW_COLLAP_AD = "show_collap_ad";
    // Hours 6 to 16 inclusive are day.
    static constexpr int DAY_FIRST_HOUR = 6;
    static constexpr int DAY_LAST_HOUR = 16;

    bool IsLoadDone = false;  // the start-up loading screen has finished
    bool IsEndGame = false;   // a dress-up was just completed: collapsible banner type
    bool IsTablet = false;    // screen height / width <= 1.7 (set by UIScaler)

    void Awake() override;
    void Start() override;

    // Scene references: the start-up loading screen and the collapsible-banner controller,
    // components implementing ILoadingScreen and PellimarSDK::IAdMobBanner.
    void SetLoadingScreen(engine::Component* loadingScreen) { _loadingScreen = loadingScreen; }
    void SetAdMobBanner(engine::Component* banner) { _admobBanner = banner; }

    void CheckBannerInGame();
    void ShowAdMobBanner(PellimarSDK::BANNER_TYPE type);
    void InitializeBannerAd();
    void OnRemoteConfigFetched();
    void CheckBannerCondition();
    bool CheckLoading() const { return IsLoadDone; }
    void ForceDoneLoad();
    bool IsRemoteConfigFetched() const { return _isRemoteConfigFetched; }

    static void Describe(engine::ClassBuilder<GameManagerData>& c);

    // The night rule on its own (tests, the day/night switch).
    static bool IsNightHour(int hour) { return hour < DAY_FIRST_HOUR || hour > DAY_LAST_HOUR; }
    // "show_collap_ad" read from the stored settings at the moment of use (off until a
    // remote value has been stored).
    static bool ShowCollapAd();

private:
    // Starts the chain; every step runs in a callback and touches no member, so the chain
    // goes on even if this manager is gone by then.
    static void StartAdChain();
    PellimarSDK::IAdMobBanner* AdMobBanner() const;

    engine::Ref<engine::Component> _loadingScreen;
    engine::Ref<engine::Component> _admobBanner;
    bool _isRemoteConfigFetched = false;
};
