/*
 * Runs the interstitial slot from request to close. A request passes the setting, busy, loaded-ad
 * and interval checks, marks the slot and the mediation as showing, and hands the actual show to
 * the splash as a continuation. From then on the ad's own events drive it: opening counts the
 * display, payment reports revenue, and closing or failing drops the ad, arranges the next load
 * and clears the mediation's showing flag.
 */
#include "sdk/Interstitials.h"

#include <fmt/format.h>

#include "sdk/AdStack.h"
#include "sdk/MediationManager.h"
#include "sdk/PL_Data.h"
#include "sdk/PL_Utils.h"
#include "sdk/SDKManager.h"

namespace PellimarSDK {

namespace {
constexpr int COUNTED_DISPLAYS = 20;

void Tell(const Interstitials::Callback& cb, bool shown) {
    if (cb) cb(shown);
}

void HideSplash() {
    if (IAdScreens* screens = AdStack::Screens()) screens->ActiveSplash(false);
}
}  // namespace

// With ads_interval at 30 and the last reset at 100, a request at 129 is refused and one at 130
// passes.
bool Interstitials::IsEnoughTime() const { return Now() - _lastShownTime >= PL_Data::GetIntData("ads_interval"); }

void Interstitials::ResetTimeInter() { _lastShownTime = Now(); }

void Interstitials::ShowInterstitial(Callback callBack) {
    if (!PL_Data::GetBoolData("enable_inter")) return Tell(callBack, false);
    MediationManager* mediation = MediationManager::Instance();
    if (IsShowing() || (mediation && mediation->IsShowingAds())) return Tell(callBack, false);
    // An empty slot answers the caller first, then uses the request to start a load for a later
    // one.
    if (!HeldAd()) {
        Tell(callBack, false);
        LoadNext();
        return;
    }
    if (!IsEnoughTime()) return Tell(callBack, false);
    SDKManager::PushAFEvent("af_inters_ad_eligible");
    if (!IsReady()) return Tell(callBack, false);
    SetShowing(true);
    // Raised before the splash fades in, so a second request during the fade is refused.
    if (mediation) mediation->ToggleIsShowingAds(true);
    engine::Ref<Interstitials> self(this);
    auto show = [self, callBack] {
        // The fade takes time, so the slot, its ad and its showing state are checked again before
        // the show.
        if (!self || !self->HeldAd() || !self->IsShowing()) {
            if (MediationManager* m = MediationManager::Instance()) m->ToggleIsShowingAds(false);
            return Tell(callBack, false);
        }
        self->HeldAd()->Show();
        self->ResetTimeInter();
        Tell(callBack, true);
    };
    // The splash fades in over the screen first; without the screens there is none.
    if (IAdScreens* screens = AdStack::Screens()) screens->DelayShowSplash(std::move(show));
    else show();
}

void Interstitials::AttachHandlers(IFullScreenAd& ad) {
    engine::Ref<Interstitials> self(this);
    IFullScreenAd::Events events;
    events.OnAdFullScreenContentClosed = [self] {
        if (self) self->OnClosed();
    };
    events.OnAdFullScreenContentFailed = [self](const AdError& e) {
        PL_Utils::Log("Interstitial failed to show: " + e.Message, PL_Utils::LogType::Warning);
        if (self) self->OnFailedToShow();
    };
    events.OnAdPaid = [self](const AdValue& value) {
        PL_Utils::Log("-------------------------------- Inter Ad Paid");
        // The response info comes from the held ad, so a payment arriving after the ad was dropped
        // is not reported.
        if (!self || !self->HeldAd()) return;
        if (MediationManager* m = MediationManager::Instance())
            m->LogAdRevenue(value, self->HeldAd()->GetResponseInfo(), "interstitials");
    };
    events.OnAdFullScreenContentOpened = [self] {
        if (self) self->OnOpened();
    };
    ad.SetEvents(std::move(events));
}

void Interstitials::OnClosed() {
    ResetTiers();
    DropAd();
    LoadAfter(RELOAD_AFTER_CLOSE);
    if (MediationManager* m = MediationManager::Instance()) m->ToggleIsShowingAds(false);
    ResetTimeInter();  // the interval counts from the close
    HideSplash();
}

// Unlike a close, this asks for the next load at once and does not reset the tiers.
void Interstitials::OnFailedToShow() {
    DropAd();
    LoadNext();
    // Nothing is on screen: the game must not wait for a close that never comes.
    if (MediationManager* m = MediationManager::Instance()) m->ToggleIsShowingAds(false);
    HideSplash();
}

void Interstitials::OnOpened() {
    SDKManager::PushAFEvent("af_inters_displayed");
    const int count = PL_Data::AFInterDisplayedTime() + 1;
    PL_Data::SetAFInterDisplayedTime(count);
    PL_Utils::Log(fmt::format("ads inters displayed count {}", count));
    // The 20th display still sends af_inters_displayed_20_times; the 21st sends just the plain
    // event.
    if (count <= COUNTED_DISPLAYS) SDKManager::PushAFEvent(fmt::format("af_inters_displayed_{}_times", count));
}

}  // namespace PellimarSDK
