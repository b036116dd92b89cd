#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Signal.h"
#include "sdk/PL_RemoteConfig.h"
#include "sdk/PL_Singleton.h"

namespace engine {
template <class T> class ClassBuilder;
}

namespace PellimarSDK {

class IRemoteConfigService;

// Starts the analytics and remote-configuration service, fetches and activates the remote
// values and copies every variable of the configuration asset into the stored settings.
// Analytics events logged before the service is ready wait in a queue and go out once, in
// order, when it becomes ready. Kept across scene loads.
class FirebaseManager : public PL_Singleton<FirebaseManager> {
public:
    static constexpr const char* SESSION_PREFIX = "session_";

    static bool IsReady() { return _isReady; }
    // The first variable of the configuration asset with exactly this name, or null.
    static const RemoteConfigData* GetRemoteConfigData(std::string_view key);
    // The asset in use: loaded from its resource path on first use; tests may swap it (null: none).
    static std::shared_ptr<const PL_RemoteConfig> RemoteConfig();
    static void UseRemoteConfig(std::shared_ptr<const PL_RemoteConfig> config);

    // Raised once after initialisation.
    static inline engine::Signal<> onFirebaseInitSuccess;
    // false when the first fetch fails outright; true after the values have been copied.
    static inline engine::Signal<bool> OnRemoteConfigFetched;

    // The analytics entry: sent now when ready, else queued.
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters);
    void FetchRemoteData();
    void LoadRemoteConfigData() {}

    const std::vector<std::string>& QueuedEvents() const { return _listTempEventFirebase; }
    // "not started", "checking", "unavailable", "ready", "copied".
    const std::string& State() const { return _state; }
    nlohmann::ordered_json Dump() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<FirebaseManager>& c);

private:
    void Initialize();
    void FirstFetch();
    void SecondFetchAndCopy();
    void CopyValues();
    void StartSessionMarkers();
    IRemoteConfigService* Service() const;

    static inline bool _isReady = false;
    std::vector<std::string> _listTempEventFirebase;  // names logged before ready, in order
    std::string _state = "not started";
    bool _sessionMarkersStarted = false;
    int _copies = 0;
};

}  // namespace PellimarSDK
