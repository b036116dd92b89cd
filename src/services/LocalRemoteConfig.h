#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/IRemoteConfigService.h"
#include "services/NextFrameQueue.h"

namespace services {

// The local analytics and remote-configuration service. Remote values come from a JSON file:
// {"mode": "ok", "lateSeconds": 5, "values": {"ads_interval": 30, "enable_inter": true, ...}},
// by default "remote_config.json" in the data folder (none: the service has no values, so the
// asset defaults stay). "mode" scripts the answers: "ok", "fail" (every fetch fails),
// "throttle" (fetches are throttled), "late" (fetches answer after lateSeconds of real time),
// "never" (fetches never answer) or "unavailable" (the dependency check fails). Fetched values
// become active on Activate. Analytics events go to the analytics recorder (analytics.jsonl).
// Installed in PellimarSDK::AdStack while it exists; destroy it before its World.
class LocalRemoteConfig : public PellimarSDK::IRemoteConfigService {
public:
    static constexpr const char* FILE_NAME = "remote_config.json";
    enum class Mode { OK, FAIL, THROTTLE, LATE, NEVER, UNAVAILABLE };

    // file empty: data folder / remote_config.json.
    LocalRemoteConfig(engine::World& world, std::filesystem::path file = {});
    ~LocalRemoteConfig() override;
    LocalRemoteConfig(const LocalRemoteConfig&) = delete;
    LocalRemoteConfig& operator=(const LocalRemoteConfig&) = delete;

    static LocalRemoteConfig* Current() { return _current; }

    // Reads the file again (also done at construction).
    void Reload();
    // Tests: the values and the mode without a file.
    void SetValues(nlohmann::json values) { _values = std::move(values); }
    void SetMode(Mode mode) { _mode = mode; }
    void SetLateSeconds(double seconds) { _lateSeconds = seconds; }
    Mode GetMode() const { return _mode; }
    static const char* ModeName(Mode mode);
    // "file <path>", "missing <path>", "unreadable <path>" or "set by code".
    const std::string& Source() const { return _source; }
    int Fetches() const { return _fetches; }
    const std::vector<std::string>& Calls() const { return _calls; }
    nlohmann::ordered_json Dump() const;

    void CheckAndFixDependencies(std::function<void(std::string status)> done) override;
    void SetDefaults(const std::map<std::string, int>& defaults) override;
    void SetSessionTimeout(int minutes) override;
    void Fetch(int cacheExpirationSeconds, std::function<void(bool failed)> done) override;
    FetchInfo LastFetchInfo() const override { return _info; }
    void Activate(std::function<void()> done) override;
    std::optional<nlohmann::json> GetValue(const std::string& key) const override;
    void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) override;

private:
    void Call(std::string what);

    static inline LocalRemoteConfig* _current = nullptr;
    engine::World* _world;
    NextFrameQueue _queue;
    std::filesystem::path _file;
    std::string _source;
    Mode _mode = Mode::OK;
    double _lateSeconds = 5;
    nlohmann::json _values = nlohmann::json::object();   // what a fetch brings
    nlohmann::json _fetched = nlohmann::json::object();  // fetched, not yet active
    nlohmann::json _active = nlohmann::json::object();
    std::map<std::string, int> _defaults;
    FetchInfo _info;
    int _fetches = 0;
    int _sessionTimeout = 0;
    std::vector<std::string> _calls;
};

}  // namespace services
