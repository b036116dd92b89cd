#pragma once
#include <nlohmann/json.hpp>

namespace PellimarSDK {

// The "sdk" member of the state dump: remote values in force and where each comes from, the
// analytics readiness and its queue, each ad slot, the app-open ad, the banners and consent.
class SdkStateDump {
public:
    static constexpr const char* MEMBER = "sdk";
    static void Register();
    static nlohmann::ordered_json Collect();
};

}  // namespace PellimarSDK
