/*
 * Creates one refreshing banner view and reacts to its events. CreateBannerView turns the remote
 * values into a clamped configuration, stores it and calls LoadAtPosition, which replaces any
 * earlier view, wires the handlers and requests an ad. A successful load shows the view. The
 * configuration must be in place before LoadAtPosition and is set once per component, so the
 * remote values must be known by the first call.
 */
#include "sdk/Banner.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/input/Screen.h"
#include "sdk/AdStack.h"
#include "sdk/MediationManager.h"
#include "sdk/PL_Data.h"
#include "sdk/PL_Utils.h"
#include "sdk/SDKManager.h"

namespace PellimarSDK {

namespace {
// Zero or less is passed on as 0, which turns refreshing off, so it must be caught before the
// clamp would raise it to REFRESH_MIN. Otherwise 3 becomes 5, 60 stays and 200 becomes 150, with a
// warning when the value changed.
int ClampRefresh(int seconds, const std::string& what) {
    if (seconds <= 0) return 0;
    const int clamped = std::clamp(seconds, Banner::REFRESH_MIN, Banner::REFRESH_MAX);
    if (clamped != seconds)
        PL_Utils::Log(fmt::format("{} refresh {} s is outside {}..{}; using {}", what, seconds, Banner::REFRESH_MIN,
                                  Banner::REFRESH_MAX, clamped),
                      PL_Utils::LogType::Warning);
    return clamped;
}
}  // namespace

BannerRefresh Banner::Configure(int bufferSize, int defaultRefresh, const std::map<std::string, int>& perSource) {
    BannerRefresh r;
    // Unlike the refresh period, 0 has no special meaning here: a buffer size of 0 becomes 1, and
    // 25 becomes 10.
    r.BufferSize = std::clamp(bufferSize, BUFFER_MIN, BUFFER_MAX);
    if (r.BufferSize != bufferSize)
        PL_Utils::Log(fmt::format("banner buffer size {} is outside {}..{}; using {}", bufferSize, BUFFER_MIN, BUFFER_MAX,
                                  r.BufferSize),
                      PL_Utils::LogType::Warning);
    r.DefaultSeconds = ClampRefresh(defaultRefresh, "default banner");
    for (const auto& [source, seconds] : perSource) r.PerSource[source] = ClampRefresh(seconds, "ad source " + source);
    return r;
}

int Banner::AdaptiveWidthDp(int widthPixels, float dpi) {
    // Density is relative to 160 dpi: 1080 pixels at 320 dpi give 1080 / 2 = 540. A half goes to
    // the even neighbour under the default rounding mode, so 321 pixels give 160.5 and then 160.
    const float density = (dpi > 0 ? dpi : static_cast<float>(DEFAULT_DPI)) / DEFAULT_DPI;
    return static_cast<int>(std::nearbyint(static_cast<double>(widthPixels) / density));
}

void Banner::CreateBannerView(BANNER_POSITION position, const std::string& adUnitId) {
    // _configuration doubles as the created mark, and DestroyBannerView leaves it set, so a later
    // call does nothing.
    if (_configuration) return;
    PL_Utils::Log("Creating BannerView");
    _adUnitId = adUnitId;
    const MediationManager* mediation = MediationManager::IfExists();
    _configuration = Configure(PL_Data::GetIntData("Ads_Buffer_Size"), PL_Data::GetIntData("Default_Refresh_Rate_In_Second"),
                               mediation ? mediation->GetAdSourceRefreshRatesInSeconds() : std::map<std::string, int>{});
    LoadAtPosition(position);
    IsInit = true;
}

void Banner::LoadAtPosition(BANNER_POSITION position) {
    if (!_configuration) return;
    if (_bannerRefreshView) _bannerRefreshView->Destroy();
    _bannerRefreshView.reset();
    IMobileAds* ads = AdStack::MobileAds();
    if (!ads || _adUnitId.empty()) return;
    _widthDp = AdaptiveWidthDp(engine::Screen::Width(), static_cast<float>(DEFAULT_DPI));
    _bannerRefreshView = ads->CreateBannerView(_adUnitId, position, *_configuration);
    engine::Ref<Banner> self(this);
    IBannerView::Events events;
    events.OnBannerAdLoaded = [self] {
        if (!self) return;
        self->_retryAttempt = 0;
        PL_Utils::Log("   Banner view loaded");
        self->ShowBanner(true);
    };
    events.OnBannerAdLoadFailed = [self](const AdError& e) {
        if (!self) return;
        ++self->_retryAttempt;
        PL_Utils::Log(fmt::format("[Banner] Load failed, retry #{} after {}, error: {}", self->_retryAttempt,
                                  1 << std::min(self->_retryAttempt, 6), e.Message));
        PL_Utils::Log("Banner view failed to load an ad with error : " + e.Message);
    };
    events.OnAdPaid = [self](const AdValue& value) {
        // The response info is read from the view, so a payment that arrives after
        // DestroyBannerView is dropped.
        if (!self || !self->_bannerRefreshView) return;
        if (MediationManager* m = MediationManager::IfExists())
            m->LogAdRevenue(value, self->_bannerRefreshView->GetResponseInfo(), "banner");
    };
    // A click can take the player out of the app; the flag keeps the return from showing a resume
    // ad.
    events.OnAdClicked = [] { MediationManager::IsSkipResumeAds = true; };
    events.OnAdImpressionRecorded = [] {
        PL_Utils::Log(" [Banner]: impression recored.");
        SDKManager::PushAFEvent("af_banner_displayed");
    };
    // Handlers go in before the request, so an early result is not missed.
    _bannerRefreshView->SetEvents(std::move(events));
    _bannerRefreshView->LoadAd(AdRequest{});
}

void Banner::ShowBanner(bool isEnable) {
    if (!_bannerRefreshView) return;
    if (isEnable) _bannerRefreshView->Show();
    else _bannerRefreshView->Hide();
}

void Banner::DestroyBannerView() {
    if (_bannerRefreshView) _bannerRefreshView->Destroy();
    _bannerRefreshView.reset();
}

void Banner::OnDestroy() { DestroyBannerView(); }

nlohmann::ordered_json Banner::Dump() const {
    nlohmann::ordered_json out;
    out["isInit"] = IsInit;
    out["unit"] = _adUnitId;
    out["retryAttempt"] = _retryAttempt;
    out["widthDp"] = _widthDp;
    if (_configuration) {
        out["bufferSize"] = _configuration->BufferSize;
        out["defaultRefreshSeconds"] = _configuration->DefaultSeconds;
        out["perSource"] = _configuration->PerSource;
    }
    out["shown"] = _bannerRefreshView && _bannerRefreshView->IsShown();
    return out;
}

}  // namespace PellimarSDK
