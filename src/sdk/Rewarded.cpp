/*
 * Runs one rewarded show at a time and reports its outcome through a stored callback. ShowRewarded
 * marks the show as running, stores the callback and opens the held ad; the reward, close and
 * failure events then all lead to Finish, where the first to arrive decides the result. Closing or
 * failing also drops the ad and arranges the next load.
 */
#include "sdk/Rewarded.h"

#include <fmt/format.h>

#include "sdk/MediationManager.h"
#include "sdk/PL_Utils.h"
#include "sdk/SDKManager.h"

namespace PellimarSDK {

void Rewarded::LogRetry(double delaySeconds) {
    if (delaySeconds <= 0) PL_Utils::Log(fmt::format("Mediation_testing: REWARD Brute Force Attempt {}", _retryAttempt));
    else PL_Utils::Log(fmt::format("Mediation_testing: REWARD retry attempt {} in {} s", _retryAttempt, delaySeconds));
}

void Rewarded::ShowRewarded(Callback callBack, std::function<void()> onAdsNotAvailable) {
    MediationManager* mediation = MediationManager::Instance();
    // Neither callBack nor onAdsNotAvailable is called for such a request.
    if (IsShowing() || (mediation && mediation->IsShowingAds())) {
        // One show at a time: a second request neither shows nor rewards.
        PL_Utils::Log("rewarded ad asked for while an ad is showing; ignored");
        return;
    }
    if (!IsReady()) {
        if (callBack) callBack(false);
        if (onAdsNotAvailable) onAdsNotAvailable();
        LoadNext();
        if (mediation) mediation->ShowToast("No Ads Available!");
        return;
    }
    SDKManager::PushAFEvent("af_rewarded_ad_eligible");
    SetShowing(true);
    // Stored before Show, so that an event raised during the call already finds it.
    _callBack = std::move(callBack);
    if (mediation) mediation->ToggleIsShowingAds(true);
    // The handlers hold a Ref and test it, because an ad event may arrive after this component is
    // gone.
    engine::Ref<Rewarded> self(this);
    MediationManager::IsSkipResumeAds = true;
    HeldAd()->Show([self](int) {
        if (self) self->Finish(true);
    });
}

// The callback is moved out and the member cleared before the call, so a show started from inside
// cb can store its own callback without it being wiped afterwards. After Finish(true), the
// Finish(false) from closing finds nothing to call.
void Rewarded::Finish(bool earned) {
    Callback cb = std::move(_callBack);
    _callBack = nullptr;
    if (!cb) return;
    PL_Utils::Log(earned ? "rewarded ad: reward earned" : "rewarded ad: closed without the reward");
    cb(earned);
}

void Rewarded::AttachHandlers(IFullScreenAd& ad) {
    engine::Ref<Rewarded> self(this);
    IFullScreenAd::Events events;
    events.OnAdFullScreenContentClosed = [self] {
        if (self) self->OnClosed();
    };
    events.OnAdFullScreenContentFailed = [self](const AdError& e) {
        PL_Utils::Log("Rewarded ad failed to show: " + e.Message, PL_Utils::LogType::Warning);
        if (self) self->OnFailedToShow();
    };
    events.OnAdPaid = [self](const AdValue& value) {
        PL_Utils::Log("--------------------------------Reward Ad Paid");
        // The ad's response info is read below, so a payment reported once the ad has been dropped
        // is not logged as revenue.
        if (!self || !self->HeldAd()) return;
        if (MediationManager* m = MediationManager::Instance())
            m->LogAdRevenue(value, self->HeldAd()->GetResponseInfo(), "reward");
    };
    events.OnAdFullScreenContentOpened = [] { SDKManager::PushAFEvent("af_rewarded_ad_displayed"); };
    ad.SetEvents(std::move(events));
}

void Rewarded::OnClosed() {
    ResetTiers();
    DropAd();
    LoadNext();
    // Mediation is told the show is over before Finish, so the callback runs after that notice.
    if (MediationManager* m = MediationManager::Instance()) m->ToggleIsShowingAds(false);
    Finish(false);  // no-op when the reward was earned
}

// Unlike OnClosed, this leaves the tiers as they are and puts the next load off by
// RELOAD_AFTER_FAILED_SHOW instead of loading at once.
void Rewarded::OnFailedToShow() {
    DropAd();
    LoadAfter(RELOAD_AFTER_FAILED_SHOW);
    if (MediationManager* m = MediationManager::Instance()) m->ToggleIsShowingAds(false);
    Finish(false);
}

}  // namespace PellimarSDK
