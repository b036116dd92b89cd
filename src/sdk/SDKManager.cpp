/*
 * Passes events on to two destinations: analytics events to FirebaseManager, attribution events
 * straight to the attribution recorder. The event methods are static and work without an
 * SDKManager component in the scene; the component only keeps itself across scene loads and logs
 * two start lines.
 */
#include "sdk/SDKManager.h"

#include <spdlog/spdlog.h>

#include "sdk/FirebaseManager.h"
#include "sdk/PL_Utils.h"
#include "services/EventRecorder.h"

namespace PellimarSDK {

namespace {
// Values is a sorted map, so the members come out in key order, not in the order the caller added
// them.
nlohmann::ordered_json ToJson(const SDKManager::Values& values) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values) j[k] = v;
    return j;
}
}  // namespace

void SDKManager::AddTrackingEvent(const std::string& name) {
    // Instance() also gives null when there is no current world or the manager has been destroyed;
    // the event is then lost, not queued.
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogEvent(name);
    else PL_Utils::Log("analytics event " + name + " dropped: the app is closing", PL_Utils::LogType::Warning);
}

void SDKManager::PushAFEvent(const std::string& name) {
    spdlog::info("{}af_sendEvent {}", LOG_PREFIX, name);
    services::EventRecorder::Attribution().Record(name);
}

void SDKManager::PushAFEvent(const std::string& name, const Values& values) {
    services::EventRecorder::Attribution().Record(name, ToJson(values));
}

void SDKManager::PushAFEventAchieved(int level) {
    // The level is sent as text: 7 becomes {"complete_level": "7"}.
    const Values values{{"complete_level", std::to_string(level)}};
    spdlog::info("{}af_achieved_level {}", LOG_PREFIX, ToJson(values).dump());
    services::EventRecorder::Attribution().Record("af_achieved_level", ToJson(values));
}

void SDKManager::RegisterStateDump() {
    services::EventRecorder::RegisterDumps();
}

void SDKManager::Awake() {
    // The base version goes first because it claims the single instance.
    PL_Singleton<SDKManager>::Awake();
    // Applied to the root node, so whatever shares this component's tree is kept too.
    if (engine::World* w = engine::World::Current(); w && NodePtr()) w->DontDestroyOnLoad(GetNode().Root());
}

void SDKManager::Start() {
    // The game-analytics service and the attribution service's ad-revenue module: both are the
    // local recorders here, which need no start beyond saying so.
    PL_Utils::Log("game analytics started (local recorder)");
    PL_Utils::Log("attribution ad-revenue module started (local recorder)");
}

}  // namespace PellimarSDK
