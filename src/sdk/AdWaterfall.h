#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "sdk/IFullScreenAd.h"

namespace PellimarSDK {

// One full-screen ad slot of the mediation: holds at most one loaded ad, loaded through a
// waterfall of ad unit ids (highest price tier first). A failed load moves to the next id;
// after each full pass without success the retry count grows. The first three passes follow
// each other at once, then every failed load waits 2^(min(retry, 8) - 3) seconds of game time
// (1, 2, 4 ... 32 s). A held ad that could be shown and no longer can (it expired) is dropped
// and the next one loaded. Per-kind steps (events, reload timing) are virtuals of the slots.
class AdWaterfall : public engine::Component {
public:
    static constexpr int IMMEDIATE_PASSES = 3;
    static constexpr int MAX_BACKOFF_EXPONENT = 8;  // 2^(8-3) = 32 s

    // Seconds a failed load waits at this retry count: 0 below 3 passes, then 1, 2, 4 ... 32.
    static double BackoffSeconds(int retryAttempt);

    // Stores the waterfall and starts loading.
    void InitializeAds(std::vector<std::string> adUnitIds);
    // Loads the id at the current tier; nothing while a load is in flight, an ad is held or
    // the id is empty.
    void LoadNext();
    // An ad is held and can be shown.
    bool IsReady() const;
    bool IsLoading() const { return _loading; }
    bool IsShowing() const { return _showing; }
    int CurrentAdTiers() const { return _currentAdTiers; }
    int RetryAttempt() const { return _retryAttempt; }
    int Loads() const { return _loads; }
    const std::vector<std::string>& AdUnitIds() const { return _adUnitId; }
    nlohmann::ordered_json Dump() const;

    void Update() override;

protected:
    virtual AdFormat Format() const = 0;
    // The attribution event of a finished load ("af_inters_api_called", ...).
    virtual const char* LoadedEvent() const = 0;
    virtual void AttachHandlers(IFullScreenAd& ad) = 0;
    // Written before each retry.
    virtual void LogRetry(double /*delaySeconds*/) {}

    std::shared_ptr<IFullScreenAd> HeldAd() const { return _ad; }
    // Destroys and forgets the held ad.
    void DropAd();
    // Back to the first id (after a close).
    void ResetTiers() { _currentAdTiers = 0; }
    void LoadAfter(double seconds);
    void SetShowing(bool showing) { _showing = showing; }
    double Now() const;

    std::vector<std::string> _adUnitId;
    int _currentAdTiers = 0;  // index of the id the next load uses
    int _retryAttempt = 0;    // full passes without a success since the last success

private:
    void OnLoaded(std::shared_ptr<IFullScreenAd> ad);
    void OnFailed(const std::string& error);

    std::shared_ptr<IFullScreenAd> _ad;
    bool _loading = false;      // a request is in flight: at most one per slot
    bool _showing = false;      // the held ad is on screen (or about to be)
    bool _wasShowable = false;  // the held ad could be shown at some point (to tell expiry from can-show false)
    int _retryTimer = 0;        // a scheduled LoadNext, 0 when none
    int _loads = 0;
    double _loadedAt = -1;
    double _nextRetryAt = -1;   // game time of the scheduled load
};

}  // namespace PellimarSDK
