#include "screens/AdRequests.h"

#include <memory>

#include <spdlog/spdlog.h>

#include "sdk/AdStack.h"

void AdRequests::ShowRewarded(std::function<void(bool)> callback) {
    PellimarSDK::IMediationManager* mediation = PellimarSDK::AdStack::Mediation();
    if (!mediation || mediation->IsShowingAds()) {
        spdlog::info("AdRequests: no rewarded ad can be shown now");
        if (callback) callback(false);
        return;
    }
    if (!mediation->IsRewardedReady()) {
        // The ad layer says so to the player (and loads the next one) but does not answer.
        mediation->ShowRewarded(nullptr);
        if (callback) callback(false);
        return;
    }
    // The caller hears exactly once, whatever the layer reports.
    auto answered = std::make_shared<bool>(false);
    mediation->ShowRewarded([callback = std::move(callback), answered](bool earned) {
        if (*answered) return;
        *answered = true;
        if (callback) callback(earned);
    });
}

void AdRequests::ShowInterstitials() {
    if (PellimarSDK::IMediationManager* mediation = PellimarSDK::AdStack::Mediation())
        mediation->ShowInterstitials(false, nullptr);
}
