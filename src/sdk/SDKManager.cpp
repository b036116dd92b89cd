#include "sdk/SDKManager.h"

#include <spdlog/spdlog.h>

#include "services/AnalyticsRecorder.h"
#include "services/AttributionRecorder.h"

namespace PellimarSDK {

namespace {
nlohmann::ordered_json ToJson(const SDKManager::Values& values) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values) j[k] = v;
    return j;
}
}  // namespace

void SDKManager::AddTrackingEvent(const std::string& name) {
    services::AnalyticsRecorder::Instance().Record(name);
}

void SDKManager::PushAFEvent(const std::string& name) {
    spdlog::info("{}af_sendEvent {}", LOG_PREFIX, name);
    services::AttributionRecorder::Instance().Record(name);
}

void SDKManager::PushAFEvent(const std::string& name, const Values& values) {
    services::AttributionRecorder::Instance().Record(name, ToJson(values));
}

void SDKManager::PushAFEventAchieved(int level) {
    const Values values{{"complete_level", std::to_string(level)}};
    spdlog::info("{}af_achieved_level {}", LOG_PREFIX, ToJson(values).dump());
    services::AttributionRecorder::Instance().Record("af_achieved_level", ToJson(values));
}

void SDKManager::RegisterStateDump() {
    services::AnalyticsRecorder::RegisterDump();
    services::AttributionRecorder::RegisterDump();
}

void SDKManager::Awake() {
    PL_Singleton<SDKManager>::Awake();
    if (engine::World* w = engine::World::Current(); w && NodePtr()) w->DontDestroyOnLoad(GetNode().Root());
}

void SDKManager::Start() {
    // The recorders are local and always ready; the outside game-analytics service and the
    // ad-revenue module have no stand-in to start.
    spdlog::info("{}analytics and attribution recorders ready", LOG_PREFIX);
}

}  // namespace PellimarSDK
