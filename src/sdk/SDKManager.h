#pragma once
#include <map>
#include <string>

#include "sdk/PL_Singleton.h"

namespace PellimarSDK {

// The static entry of the game's analytics and attribution events. Analytics events go through
// FirebaseManager (queued until the service is ready) to the analytics service; attribution
// events go at once to the local attribution recorder. Both recorders (src/services) write
// analytics.jsonl / attribution.jsonl in the data folder and feed the state dump.
// The component itself (a PL_Singleton kept across scene loads) holds no state.
class SDKManager : public PL_Singleton<SDKManager> {
public:
    using Values = std::map<std::string, std::string>;
    static constexpr const char* LOG_PREFIX = "====> Pellimar SDK: ";

    // An analytics event without parameters.
    static void AddTrackingEvent(const std::string& name);
    // An attribution event with an empty value map; logged as "af_sendEvent <name>".
    static void PushAFEvent(const std::string& name);
    // An attribution event with the given values; no log line.
    static void PushAFEvent(const std::string& name, const Values& values);
    // "af_achieved_level" with {"complete_level": level}.
    static void PushAFEventAchieved(int level);

    // Makes the "analytics" and "attribution" dump members exist before the first event.
    static void RegisterStateDump();

    void Awake() override;
    void Start() override;
};

}  // namespace PellimarSDK
