/*
 * Keeps one full-screen ad slot filled. InitializeAds starts LoadNext, whose result goes to
 * OnLoaded, which holds the ad, or to OnFailed, which picks the next tier and loads again at once
 * or through LoadAfter. Update watches the held ad and restarts loading when it expires. The flags
 * _loading and _ad together with _retryTimer keep this to one request, one ad and one scheduled
 * load at a time.
 */
#include "sdk/AdWaterfall.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/World.h"
#include "engine/time/DelayedCalls.h"
#include "sdk/AdStack.h"
#include "sdk/PL_Utils.h"
#include "sdk/SDKManager.h"

namespace PellimarSDK {

double AdWaterfall::BackoffSeconds(int retryAttempt) {
    if (retryAttempt < IMMEDIATE_PASSES) return 0;
    // The cap applies before the subtraction: retry 5 gives 2^2 = 4 s, while retry 12 counts as 8
    // and gives 2^5 = 32 s.
    return std::pow(2.0, std::min(retryAttempt, MAX_BACKOFF_EXPONENT) - IMMEDIATE_PASSES);
}

double AdWaterfall::Now() const { return engine::World::Get().Clock().RealTime; }

void AdWaterfall::InitializeAds(std::vector<std::string> adUnitIds) {
    _adUnitId = std::move(adUnitIds);
    _currentAdTiers = 0;
    _retryAttempt = 0;
    LoadNext();
}

bool AdWaterfall::IsReady() const { return _ad && _ad->CanShowAd(); }

void AdWaterfall::LoadNext() {
    if (_loading || _ad) return;
    // An empty id list also ends here, since index 0 is already out of range; no retry is
    // scheduled in that case.
    if (_currentAdTiers < 0 || static_cast<size_t>(_currentAdTiers) >= _adUnitId.size()) return;
    const std::string& id = _adUnitId[static_cast<size_t>(_currentAdTiers)];
    if (id.empty()) return;
    IMobileAds* ads = AdStack::MobileAds();
    if (!ads) {
        PL_Utils::Log("no ads SDK to load from", PL_Utils::LogType::Warning);
        return;
    }
    // A direct call can arrive while a retry is still scheduled. The old timer has to go, because
    // LoadAfter ignores new requests while _retryTimer is set and the next failure would then keep
    // the old, shorter wait.
    if (_retryTimer) {
        engine::DelayedCalls* calls = engine::DelayedCalls::Current();
        if (calls) calls->Cancel(_retryTimer);
        _retryTimer = 0;
    }
    // Set before Load, so that a result delivered inside that call can clear it; set afterwards,
    // it would stay true and block later loads.
    _loading = true;
    _nextRetryAt = -1;
    ++_loads;
    engine::Ref<AdWaterfall> self(this);
    ads->Load(Format(), id, AdRequest{}, [self](std::shared_ptr<IFullScreenAd> ad, std::optional<AdError> error) {
        if (!self) {
            // The slot no longer exists to hold the ad, so it is destroyed here.
            if (ad) ad->Destroy();
            return;
        }
        // Cleared before either handler runs, because OnFailed may call LoadNext directly and that
        // returns at once while a load is marked in flight.
        self->_loading = false;
        if (ad && !error) self->OnLoaded(std::move(ad));
        else self->OnFailed(error ? error->Message : "no ad");
    });
}

void AdWaterfall::OnLoaded(std::shared_ptr<IFullScreenAd> ad) {
    _ad = std::move(ad);
    _loadedAt = Now();
    _wasShowable = _ad->CanShowAd();
    AttachHandlers(*_ad);
    // Only the retry count restarts. The tier stays at the id that filled, so the next load begins
    // there unless ResetTiers is called.
    _retryAttempt = 0;
    SDKManager::PushAFEvent(LoadedEvent());
}

void AdWaterfall::OnFailed(const std::string& error) {
    PL_Utils::Log(fmt::format("{} load failed at tier {}: {}", AdFormatName(Format()), _currentAdTiers, error));
    ++_currentAdTiers;
    if (static_cast<size_t>(_currentAdTiers) >= _adUnitId.size()) {
        _currentAdTiers = 0;
        ++_retryAttempt;
    }
    // With two ids, failures 1 to 5 retry at once. Failure 6 completes the third pass and waits 1
    // s, failure 7 also waits 1 s, and failure 8 raises the count to 4 and waits 2 s.
    const double delay = BackoffSeconds(_retryAttempt);
    LogRetry(delay);
    if (delay <= 0) LoadNext();
    else LoadAfter(delay);
}

void AdWaterfall::LoadAfter(double seconds) {
    if (_retryTimer) return;  // one scheduled load at a time
    _nextRetryAt = engine::World::Get().Clock().GameTime + seconds;
    engine::Ref<AdWaterfall> self(this);
    _retryTimer = engine::Invoke(this, static_cast<float>(seconds), [self] {
        if (!self) return;
        // Zeroed first, so LoadNext does not try to cancel the timer that is running it.
        self->_retryTimer = 0;
        self->LoadNext();
    });
}

void AdWaterfall::DropAd() {
    if (_ad) _ad->Destroy();
    _ad.reset();
    _showing = false;
    _wasShowable = false;
}

void AdWaterfall::Update() {
    // An ad on screen is left alone, so a false CanShowAd during display is not taken for expiry.
    if (!_ad || _showing) return;
    if (_ad->CanShowAd()) {
        _wasShowable = true;
    } else if (_wasShowable) {
        PL_Utils::Log(std::string(AdFormatName(Format())) + " ad can no longer be shown (expired); loading the next");
        // The drop has to come first, since LoadNext does nothing while an ad is held.
        DropAd();
        LoadNext();
    }
}

nlohmann::ordered_json AdWaterfall::Dump() const {
    nlohmann::ordered_json out;
    out["state"] = _showing ? "showing" : _ad ? "loaded" : _loading ? "loading" : _retryTimer ? "waiting" : "empty";
    out["waterfall"] = _adUnitId;
    out["waterfallIndex"] = _currentAdTiers;
    out["retryAttempt"] = _retryAttempt;
    out["loads"] = _loads;
    out["nextRetryGameTime"] = _nextRetryAt >= 0 ? nlohmann::ordered_json(_nextRetryAt) : nlohmann::ordered_json(nullptr);
    out["heldAd"] = _ad ? nlohmann::ordered_json(_ad->AdUnitId()) : nlohmann::ordered_json(nullptr);
    out["heldAdAgeSeconds"] = _ad ? nlohmann::ordered_json(Now() - _loadedAt) : nlohmann::ordered_json(nullptr);
    out["canShow"] = IsReady();
    return out;
}

}  // namespace PellimarSDK
