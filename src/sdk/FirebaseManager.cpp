/*
 * Brings up the remote service, copies its values into the local settings and passes analytics
 * events on. Start checks dependencies, then Initialize marks the manager ready, replays queued
 * events and begins two fetches: FirstFetch activates what arrives, SecondFetchAndCopy fetches
 * again and CopyValues stores each accepted value. A refused or absent value leaves the old one in
 * force. The config asset is shared through one static holder, and _isReady is shared too. The
 * fetch callbacks check that the manager still exists before using it.
 */
#include "sdk/FirebaseManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/content/Registry.h"
#include "engine/store/Settings.h"
#include "engine/time/DelayedCalls.h"
#include "core/GameManagerData.h"
#include "sdk/AdStack.h"
#include "sdk/MediationManager.h"
#include "sdk/PL_Data.h"
#include "sdk/PL_Utils.h"
#include "sdk/SDKManager.h"

namespace PellimarSDK {

namespace {
using Json = nlohmann::json;
using RcService = IRemoteConfigService;

// The Loaded flag separates "not looked up yet" from "looked up, no asset", so a missing asset
// does not cause a new lookup on each call.
struct ConfigHolder {
    std::shared_ptr<const PL_RemoteConfig> Config;
    bool Loaded = false;  // Config was looked up (it may be null: no asset)
};
ConfigHolder& Holder() {
    static ConfigHolder holder;
    return holder;
}

// Name is the suffix of the event and Minutes its delay after Initialize; keep the two in step
// when adding a row.
constexpr struct {
    const char* Name;
    int Minutes;
} SESSION_MARKERS[] = {{"2m", 2}, {"5m", 5}, {"10m", 10}, {"15m", 15}, {"20m", 20}, {"30m", 30}};

constexpr int SESSION_TIMEOUT_MINUTES = 30;

// The service's value for one variable, in the variable's type; none (logged) when it has the
// wrong type or is out of range, so the stored value or the asset default stays.
std::optional<Json> Accept(const RemoteConfigData& d, const Json& v) {
    auto refuse = [&](const char* why) {
        PL_Utils::Log(fmt::format("Remote Config value refused! variable: {}, value: {}, {}; kept {}", d.VariableName,
                                  v.dump(), why, "the current value"),
                      PL_Utils::LogType::Warning);
        return std::nullopt;
    };
    switch (d.Type) {
        case RemoteConfigData::DATA_TYPE::NUMBER: {
            if (!v.is_number()) return refuse("type Number expected");
            // The range is tested on the converted int, the same value that gets stored, rather
            // than on the raw double.
            auto n = PL_Utils::TruncateToInt(v.get<double>());
            if (!n) return refuse("not a finite 32-bit number");
            if (!d.InRange(*n)) return refuse("out of range");
            return Json(*n);
        }
        case RemoteConfigData::DATA_TYPE::BOOLEAN:
            if (v.is_boolean()) return v;
            // The texts "true" and "false" are matched exactly, so "True" is refused, and so is
            // the number 1, although accepted booleans are stored as ints.
            if (v.is_string() && (v.get<std::string>() == "true" || v.get<std::string>() == "false"))
                return Json(v.get<std::string>() == "true");
            return refuse("type Boolean expected");
        case RemoteConfigData::DATA_TYPE::STRING:
            if (v.is_string()) return v;
            if (v.is_object() || v.is_array()) return Json(v.dump());  // a JSON table written inline
            return refuse("type String expected");
    }
    return std::nullopt;
}
}  // namespace

void FirebaseManager::Describe(engine::ClassBuilder<FirebaseManager>&) {}

std::shared_ptr<const PL_RemoteConfig> FirebaseManager::RemoteConfig() {
    ConfigHolder& h = Holder();
    if (!h.Loaded) {
        h.Config = PL_RemoteConfig::Load();
        h.Loaded = true;
    }
    return h.Config;
}

// Setting Loaded keeps RemoteConfig from replacing the given config with the asset, even when a
// null one is given.
void FirebaseManager::UseRemoteConfig(std::shared_ptr<const PL_RemoteConfig> config) {
    Holder().Config = std::move(config);
    Holder().Loaded = true;
}

const RemoteConfigData* FirebaseManager::GetRemoteConfigData(std::string_view key) {
    ConfigHolder& h = Holder();
    // Goes through RemoteConfig just for the first lookup; afterwards the held pointer is read
    // without copying the shared_ptr. The result is not owned by the caller and should not outlive
    // the held config.
    const PL_RemoteConfig* config = h.Loaded ? h.Config.get() : RemoteConfig().get();
    return config ? config->Find(key) : nullptr;
}

IRemoteConfigService* FirebaseManager::Service() const { return AdStack::RemoteConfig(); }

void FirebaseManager::Awake() {
    PL_Singleton<FirebaseManager>::Awake();
    if (engine::World* w = engine::World::Current(); w && NodePtr()) w->DontDestroyOnLoad(GetNode().Root());
    // Readiness and the listeners belong to one run (tests make several).
    static bool registered = false;
    // The cleanup is registered once per process, since it touches static members alone and Awake
    // can run for several managers.
    if (!registered) {
        registered = true;
        SingletonRegistry::Add([] {
            _isReady = false;
            onFirebaseInitSuccess.Clear();
            OnRemoteConfigFetched.Clear();
        });
    }
}

void FirebaseManager::OnDestroy() { PL_Singleton<FirebaseManager>::OnDestroy(); }

void FirebaseManager::Start() {
    // Not ready until the dependency check answers; LogEvent queues names in the meantime and
    // keeps doing so if the service is unavailable.
    _isReady = false;
    if (RemoteConfig()) PL_Utils::Log("Remote Config setup success");
    else PL_Utils::Log("Remote Config not set", PL_Utils::LogType::Warning);
    RcService* service = Service();
    if (!service) {
        _state = "unavailable";
        PL_Utils::Log("Could not resolve all Firebase dependencies: no analytics service installed",
                      PL_Utils::LogType::Warning);
        return;
    }
    _state = "checking";
    engine::Ref<FirebaseManager> self(this);
    service->CheckAndFixDependencies([self](std::string status) {
        if (!self) return;
        if (status != "Available") {
            self->_state = "unavailable";
            PL_Utils::Log("Could not resolve all Firebase dependencies: " + status, PL_Utils::LogType::Warning);
            return;
        }
        self->Initialize();
    });
}

void FirebaseManager::Initialize() {
    // Set before the queue is replayed, so a replayed name that comes back to LogEvent is sent and
    // not queued again.
    _isReady = true;
    _state = "ready";
    // Queued names go out once, in order; the queue is emptied first so a name logged by a
    // listener of what follows is not sent twice.
    const std::vector<std::string> queued = std::move(_listTempEventFirebase);
    _listTempEventFirebase.clear();
    for (const std::string& name : queued) SDKManager::AddTrackingEvent(name);
    if (RcService* service = Service()) {
        service->SetDefaults({{"draw_theme", 1}});
        service->SetSessionTimeout(SESSION_TIMEOUT_MINUTES);
    }
    FirstFetch();
    StartSessionMarkers();
    onFirebaseInitSuccess.Emit();
}

void FirebaseManager::StartSessionMarkers() {
    // Guards the delayed calls: a second Initialize would otherwise log each marker twice.
    if (_sessionMarkersStarted) return;
    _sessionMarkersStarted = true;
    for (const auto& marker : SESSION_MARKERS) {
        // The row {"15m", 15} gives SESSION_PREFIX followed by 15m, logged 15 * 60 = 900 seconds
        // after this point.
        const std::string name = std::string(SESSION_PREFIX) + marker.Name;
        // Game time: the markers stand still while the game is paused.
        engine::Invoke(this, static_cast<float>(marker.Minutes * 60), [name] { SDKManager::AddTrackingEvent(name); });
    }
}

void FirebaseManager::FetchRemoteData() { FirstFetch(); }

void FirebaseManager::FirstFetch() {
    RcService* service = Service();
    if (!service) return;
    PL_Utils::Log("Fetching data...");
    engine::Ref<FirebaseManager> self(this);
    // A failed fetch is announced at once but does not end the sequence: the status is logged and
    // the second fetch is still attempted, so listeners may hear false and later true.
    service->Fetch(0, [self](bool failed) {
        if (!self) return;
        if (failed) OnRemoteConfigFetched.Emit(false);
        RcService* s = self->Service();
        if (!s) return;
        const RcService::FetchInfo info = s->LastFetchInfo();
        switch (info.Status) {
            case RcService::FetchStatus::SUCCESS:
                s->Activate([info] {
                    PL_Utils::Log(fmt::format("Remote data loaded and ready (last fetch time {}).", info.FetchTime));
                });
                break;
            case RcService::FetchStatus::FAILURE:
                if (info.Reason == RcService::FailureReason::THROTTLED)
                    PL_Utils::Log("Fetch throttled until " + info.ThrottledEndTime);
                else
                    PL_Utils::Log("Fetch failed for unknown reason");
                break;
            case RcService::FetchStatus::PENDING: PL_Utils::Log("Latest Fetch call still pending."); break;
        }
        // Not chained to Activate's callback, so the second fetch does not wait for the first
        // activation to report back.
        self->SecondFetchAndCopy();
    });
}

void FirebaseManager::SecondFetchAndCopy() {
    RcService* service = Service();
    if (!service) return;
    PL_Utils::Log("==========> Get Remote Config");
    engine::Ref<FirebaseManager> self(this);
    // The result flag is ignored: after a failed fetch, activation and copying still go on with
    // whatever values the service has.
    service->Fetch(0, [self](bool) {
        if (!self || !self->Service()) return;
        self->Service()->Activate([self] {
            if (self) self->CopyValues();
        });
    });
}

void FirebaseManager::CopyValues() {
    // The local shared_ptr keeps the list alive through the loop even if UseRemoteConfig swaps the
    // config meanwhile.
    auto config = RemoteConfig();
    if (!config) {
        PL_Utils::Log("Remote Config not set", PL_Utils::LogType::Warning);
        return;
    }
    RcService* service = Service();
    engine::Settings& store = engine::Settings::Instance();
    for (const RemoteConfigData& d : config->Data()) {
        std::optional<Json> value = service ? service->GetValue(d.VariableName) : std::nullopt;
        if (!value) {
            // No remote value: whatever is stored (or the asset default) stays in force, so an
            // offline first start never stores a switch as off for good.
            PL_Utils::Log(fmt::format("Remote Config has no value for {}; kept", d.VariableName));
            continue;
        }
        // The stored type follows the type declared in the config, not the one the service sent; a
        // boolean lands as an int.
        std::optional<Json> accepted = Accept(d, *value);
        if (!accepted) continue;
        switch (d.Type) {
            case RemoteConfigData::DATA_TYPE::NUMBER:
                store.SetInt(d.VariableName, accepted->get<int>());
                // The log reads the value back through PL_Data, so it shows what readers of the
                // setting will get.
                PL_Utils::Log(fmt::format("Remote Config fetch success! variable: {}, value: {}, type Number",
                                          d.VariableName, PL_Data::GetIntData(d.VariableName)));
                break;
            case RemoteConfigData::DATA_TYPE::BOOLEAN:
                store.SetInt(d.VariableName, PL_Utils::BoolToInt(accepted->get<bool>()));
                PL_Utils::Log(fmt::format("Remote Config fetch success! variable: {}, value: {}, type Boolean",
                                          d.VariableName, PL_Data::GetBoolData(d.VariableName)));
                break;
            case RemoteConfigData::DATA_TYPE::STRING:
                store.SetString(d.VariableName, accepted->get<std::string>());
                PL_Utils::Log("Remote Config fetch success! variable: " + d.VariableName +
                              ", value: " + PL_Data::GetStringData(d.VariableName).value_or("") + ", type String");
                break;
        }
    }
    _state = "copied";
    ++_copies;
    // Read after the loop, so a value accepted in this run decides. The banner is started before
    // the event below, so listeners of that event run after it.
    if (!PL_Data::GetBoolData("show_collap_ad")) {
        PL_Utils::Log("----------Init Banner thuong");
        if (MediationManager* mediation = MediationManager::Instance()) mediation->InitBanner();
    }
    OnRemoteConfigFetched.Emit(true);
    if (GameManagerData* game = GameManagerData::Instance()) game->OnRemoteConfigFetched();
}

void FirebaseManager::LogEvent(const std::string& name) { LogEvent(name, nlohmann::ordered_json::object()); }

void FirebaseManager::LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
    RcService* service = Service();
    if (_isReady && service) {
        service->LogEvent(name, parameters);
        spdlog::debug("{}Log event: {}", PL_Utils::LOG_PREFIX, name);
        return;
    }
    // Just the name is kept; parameters are not part of the queue, so an event logged before
    // readiness is later replayed by name alone.
    _listTempEventFirebase.push_back(name);
}

nlohmann::ordered_json FirebaseManager::Dump() const {
    nlohmann::ordered_json out;
    out["ready"] = _isReady;
    out["state"] = _state;
    out["copies"] = _copies;
    out["queuedEvents"] = _listTempEventFirebase;
    return out;
}

}  // namespace PellimarSDK
