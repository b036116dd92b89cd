#include "screens/AdRequests.h"

#include <memory>

#include <spdlog/spdlog.h>

#include "sdk/AdStack.h"

void AdRequests::ShowRewarded(std::function<void(bool)> callback) {
    PellimarSDK::IMediationManager* mediation = PellimarSDK::AdStack::Mediation();
    if (!mediation) {
        spdlog::info("AdRequests: no ad layer; the rewarded ad is not available");
        if (callback) callback(false);
        return;
    }
    // The layer might answer twice (a late "closed" after "earned"); the caller hears once.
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
