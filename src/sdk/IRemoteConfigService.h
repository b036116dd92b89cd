#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace PellimarSDK {

// The analytics and remote-configuration service as FirebaseManager uses it. Every
// completion runs on the main thread, on a later frame.
class IRemoteConfigService {
public:
    enum class FetchStatus { SUCCESS, FAILURE, PENDING };
    enum class FailureReason { NONE, THROTTLED, ERROR };
    struct FetchInfo {
        FetchStatus Status = FetchStatus::PENDING;
        FailureReason Reason = FailureReason::NONE;
        std::string ThrottledEndTime;  // local clock text
        std::string FetchTime;         // local clock text of the last successful fetch
    };

    virtual ~IRemoteConfigService() = default;
    // "Available" when the service can run; anything else keeps it off for the run.
    virtual void CheckAndFixDependencies(std::function<void(std::string status)> done) = 0;
    virtual void SetDefaults(const std::map<std::string, int>& defaults) = 0;
    virtual void SetSessionTimeout(int minutes) = 0;
    // done(failed): the fetch task ended with a failure.
    virtual void Fetch(int cacheExpirationSeconds, std::function<void(bool failed)> done) = 0;
    virtual FetchInfo LastFetchInfo() const = 0;
    virtual void Activate(std::function<void()> done) = 0;
    // The active value for a key (a JSON number, boolean or text), none when the service has none.
    virtual std::optional<nlohmann::json> GetValue(const std::string& key) const = 0;
    virtual void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) = 0;
};

}  // namespace PellimarSDK
