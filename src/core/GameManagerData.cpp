/*
 * Applies the frame and touch settings on waking, then settles night or day and starts the ad
 * chain in Start, and afterwards routes banner requests. The stored switch, read anew on each
 * request, chooses between the collapsible banner and the mediated one. IsLoadDone and the fetched
 * flag together hold back the first banner until both loading and remote config are through. Ad
 * services are looked up at the moment of use and may be null, in which case that step is skipped.
 */
#include "core/GameManagerData.h"

#include <spdlog/spdlog.h>

#include "core/ILoadingScreen.h"
#include "core/UserData.h"
#include "engine/content/Registry.h"
#include "engine/scene/AppSettings.h"
#include "engine/store/Settings.h"
#include "engine/time/LocalClock.h"
#include "sdk/AdStack.h"

using PellimarSDK::AdStack;
using PellimarSDK::BANNER_TYPE;

namespace {
void RunGuarded(const char* step, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        // Ad callbacks never take the game down.
        spdlog::error("ad chain: {} failed: {}", step, e.what());
    }
}
}  // namespace

void GameManagerData::Describe(engine::ClassBuilder<GameManagerData>& c) {
    c.Field("IsLoadDone", &GameManagerData::IsLoadDone)
        .Field("IsEndGame", &GameManagerData::IsEndGame)
        .Field("IsTablet", &GameManagerData::IsTablet)
        .Field("_loadingScreen", &GameManagerData::_loadingScreen)
        .Field("_admobBanner", &GameManagerData::_admobBanner);
}

void GameManagerData::Awake() {
    Singleton::Awake();
    engine::World& world = engine::World::Get();
    world.Clock().TargetFrameRate = TARGET_FRAME_RATE;
    engine::AppSettings::VSync = false;
    engine::AppSettings::MultiTouch = false;
    world.DontDestroyOnLoad(&GetNode());
}

void GameManagerData::Start() {
    const engine::LocalDateTime now = engine::LocalClock::Now();
    // Hour 5 gives night, 6 and 16 give day, 17 gives night again.
    UserData::SetIsNight(IsNightHour(now.Hour));
    spdlog::info("GameManagerData: {:02}:{:02}, {} mode", now.Hour, now.Minute, UserData::IsNight() ? "night" : "day");
    StartAdChain();
}

void GameManagerData::StartAdChain() {
    PellimarSDK::IMobileAds* ads = AdStack::MobileAds();
    if (!ads) {
        spdlog::warn("ad chain: no ads SDK installed, ads stay off this run");
        return;
    }
    ads->Initialize([] {
        // Each callback needs its own RunGuarded: it may run after the function that registered it
        // has returned, when an outer try block no longer covers it.
        RunGuarded("consent", [] {
            spdlog::info("--------------- Mobile Ads SDK Initialized ----------------");
            PellimarSDK::IUMPManager* ump = AdStack::UMP();
            if (!ump) {
                spdlog::warn("ad chain: no consent manager installed, ads stay off this run");
                return;
            }
            ump->InitUMP(
                [] {
                    RunGuarded("ads start", [] {
                        spdlog::info("--------------- InitUMP Done ----------------");
                        // Both inits share one guard, so an exception from the first also skips
                        // mediation, while a missing app-open manager does not.
                        if (auto* appOpen = AdStack::AppOpen()) appOpen->Init();
                        else spdlog::warn("ad chain: no app-open ad manager installed");
                        if (auto* mediation = AdStack::Mediation()) mediation->InitializeMediation();
                        else spdlog::warn("ad chain: no mediation manager installed");
                    });
                },
                nullptr, nullptr);
        });
    });
}

bool GameManagerData::ShowCollapAd() {
    // Only a stored 1 switches it on; a missing key reads as 0.
    return engine::Settings::Instance().GetInt(SHOW_COLLAP_AD, 0) == 1;
}

// The scene reference comes first; if it is empty or its component does not implement the banner
// interface, the installed SDK banner is used, which can be null too.
PellimarSDK::IAdMobBanner* GameManagerData::AdMobBanner() const {
    if (auto* c = _admobBanner.Get())
        if (auto* banner = dynamic_cast<PellimarSDK::IAdMobBanner*>(c)) return banner;
    return AdStack::Banner();
}

void GameManagerData::CheckBannerInGame() {
    spdlog::debug("CheckBanner");
    if (ShowCollapAd()) {
        ShowAdMobBanner(IsEndGame ? BANNER_TYPE::COLLAPSIBLE : BANNER_TYPE::NORMAL);
        return;
    }
    if (auto* mediation = AdStack::Mediation()) mediation->ShowBanner(true);
}

void GameManagerData::ShowAdMobBanner(BANNER_TYPE type) {
    if (!ShowCollapAd()) return;
    if (auto* banner = AdMobBanner()) banner->LoadAd(type);
    else spdlog::warn("GameManagerData: no collapsible banner to load");
}

void GameManagerData::InitializeBannerAd() {
    if (ShowCollapAd()) {
        ShowAdMobBanner(BANNER_TYPE::NORMAL);
    } else if (IsLoadDone) {
        // Only the mediated banner waits for loading here; the collapsible branch above loads at
        // once.
        if (auto* mediation = AdStack::Mediation()) mediation->ShowBanner(true);
    }
}

void GameManagerData::OnRemoteConfigFetched() {
    _isRemoteConfigFetched = true;
    if (IsLoadDone) InitializeBannerAd();
}

// Counterpart of OnRemoteConfigFetched for the other order of events: if the config arrives during
// loading, only the flag is kept, and a call here once IsLoadDone is set brings up the banner.
void GameManagerData::CheckBannerCondition() {
    if (IsLoadDone && _isRemoteConfigFetched) InitializeBannerAd();
}

void GameManagerData::ForceDoneLoad() {
    if (auto* c = _loadingScreen.Get())
        if (auto* screen = dynamic_cast<ILoadingScreen*>(c)) {
            screen->ForceDoneLoad();
            return;
        }
    spdlog::warn("GameManagerData: ForceDoneLoad without a loading screen");
}
