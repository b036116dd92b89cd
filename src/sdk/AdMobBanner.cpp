/*
 * Runs the banner through load, timed reload and teardown, holding one view at a time. LoadAd is
 * the centre: it either parks the requested type until OnAdsAllowed replays it, or cancels the
 * timer, destroys the old view, creates a new one, attaches the events and then sends the request.
 * A collapsible load can also arm a timer, and OnReloadTimer feeds back into LoadAd. Awake puts
 * the object in the AdStack slot and OnDestroy takes it out again.
 */
#include "sdk/AdMobBanner.h"

#include <random>

#include <fmt/format.h>

#include "engine/content/Registry.h"
#include "engine/time/DelayedCalls.h"
#include "sdk/AdRevenue.h"
#include "sdk/AdStack.h"
#include "sdk/MediationManager.h"
#include "sdk/PL_Data.h"
#include "sdk/PL_Utils.h"

namespace PellimarSDK {

void AdMobBanner::Describe(engine::ClassBuilder<AdMobBanner>& c) {
    c.Field("ANDROID_AD_UNIT_ID", &AdMobBanner::ANDROID_AD_UNIT_ID)
        .Field("IsDebug", &AdMobBanner::IsDebug)
        .Field("_bannerPosition", &AdMobBanner::_bannerPosition);
}

void AdMobBanner::Awake() {
    PL_Singleton<AdMobBanner>::Awake();
    // When another instance holds the singleton, this one stops here; going on would put the
    // duplicate in the AdStack slot in place of the real banner.
    if (IfExists() != this) return;
    if (engine::World* w = engine::World::Current(); w && NodePtr()) w->DontDestroyOnLoad(GetNode().Root());
    AdStack::SetBanner(this);
}

void AdMobBanner::OnDestroy() {
    StopTimers();
    DestroyBannerView();
    // AdStack holds a plain pointer it does not own, so the slot has to be cleared before this
    // object goes away.
    AdStack::Uninstall(static_cast<IAdMobBanner*>(this));
    PL_Singleton<AdMobBanner>::OnDestroy();
}

std::string AdMobBanner::NewGuid() {
    static std::mt19937_64 rng{std::random_device{}()};
    const uint64_t a = rng(), b = rng();
    // The literal 4 is the version digit, and 0x8000 combined with 14 random bits sets the
    // variant, so the fourth group lies between 8000 and bfff.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", static_cast<uint32_t>(a >> 32),
                       static_cast<uint32_t>((a >> 16) & 0xffff), static_cast<uint32_t>(a & 0xfff),
                       static_cast<uint32_t>(0x8000 | ((b >> 48) & 0x3fff)), b & 0xffffffffffffULL);
}

void AdMobBanner::StopTimers() {
    if (_reloadTimer)
        if (engine::DelayedCalls* calls = engine::DelayedCalls::Current()) calls->Cancel(_reloadTimer);
    _reloadTimer = 0;
}

void AdMobBanner::DestroyBannerView() {
    if (_bannerView) _bannerView->Destroy();
    _bannerView.reset();
}

void AdMobBanner::OnAdsAllowed() {
    if (!_waitingForConsent) return;
    const BANNER_TYPE type = *_waitingForConsent;
    // Copied out and cleared before LoadAd runs, because LoadAd stores the type again if mediation
    // is still not initialized. Clearing it afterwards would lose that request.
    _waitingForConsent.reset();
    LoadAd(type);
}

void AdMobBanner::LoadAd(BANNER_TYPE type) {
    const MediationManager* mediation = MediationManager::IfExists();
    if (!mediation || !mediation->IsInitialized()) {
        PL_Utils::Log(fmt::format("collapsible banner {} waits for consent", BannerTypeName(type)));
        // One slot, so the latest request wins: NORMAL and then COLLAPSIBLE before consent ends in
        // a single collapsible load. A view and timer that already exist are left as they are.
        _waitingForConsent = type;
        return;
    }
    StopTimers();
    DestroyBannerView();
    IMobileAds* ads = AdStack::MobileAds();
    if (!ads) return;
    _type = type;
    _bannerView = ads->CreateBannerView(IsDebug || ANDROID_AD_UNIT_ID.empty() ? TEST_UNIT_ID : ANDROID_AD_UNIT_ID,
                                        _bannerPosition);
    // The SDK events and the timer can fire after this component is gone, so they capture a Ref
    // and test it instead of using a bare this.
    engine::Ref<AdMobBanner> self(this);
    IBannerView::Events events;
    events.OnBannerAdLoaded = [self] {
        if (self && self->_bannerView)
            PL_Utils::Log("Collapsible banner view loaded an ad with response : " +
                          self->_bannerView->GetResponseInfo().ResponseId);
    };
    events.OnBannerAdLoadFailed = [](const AdError& e) {
        PL_Utils::Log("Collapsible banner view failed to load an ad with error : " + e.Message);
    };
    events.OnAdPaid = [self](const AdValue& value) {
        if (self && self->_bannerView)
            AdRevenue::Report(value, self->_bannerView->GetResponseInfo(), "Collapsible", {}, "Collapsible: ");
    };
    events.OnAdImpressionRecorded = [] { PL_Utils::Log("Collapsible banner view recorded an impression."); };
    events.OnAdClicked = [] {
        MediationManager::IsSkipResumeAds = true;
        PL_Utils::Log("Collapsible banner view was clicked.");
    };
    _bannerView->SetEvents(std::move(events));

    AdRequest request;
    if (type == BANNER_TYPE::COLLAPSIBLE) {
        request.Extras["collapsible"] = "bottom";
        const int seconds = PL_Data::GetIntData("time_reload_collap_ad");
        // 0 or less: no reload timer (not a reload every frame).
        if (seconds > 0)
            _reloadTimer = engine::Invoke(this, static_cast<float>(seconds), [self] {
                if (self) self->OnReloadTimer();
            });
    } else {
        request.Extras["collapsible_request_id"] = NewGuid();
    }
    _bannerView->LoadAd(request);
}

void AdMobBanner::OnReloadTimer() {
    // The timer has just fired, so its id is forgotten first; otherwise StopTimers, called from
    // LoadAd, would try to cancel it.
    _reloadTimer = 0;
    if (PL_Data::GetBoolData("show_collap_endgame")) {
        PL_Utils::Log("--------------in game show collap");
        LoadAd(BANNER_TYPE::COLLAPSIBLE);
    } else {
        // A normal load arms no timer, so the reload cycle ends here until a collapsible banner is
        // requested again.
        LoadAd(BANNER_TYPE::NORMAL);
        PL_Utils::Log("--------------in game show normal");
    }
}

nlohmann::ordered_json AdMobBanner::Dump() const {
    nlohmann::ordered_json out;
    out["type"] = BannerTypeName(_type);
    out["waitingForConsent"] = _waitingForConsent ? nlohmann::ordered_json(BannerTypeName(*_waitingForConsent))
                                                  : nlohmann::ordered_json(nullptr);
    out["reloadTimer"] = _reloadTimer != 0;
    out["view"] = _bannerView != nullptr;
    out["shown"] = _bannerView && _bannerView->IsShown();
    return out;
}

}  // namespace PellimarSDK
