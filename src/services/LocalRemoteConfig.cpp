/*
 * Plays a remote-configuration server from a JSON file. Values move in three steps: Reload fills
 * _values, a successful Fetch copies them to _fetched, and Activate copies those to _active, where
 * GetValue looks before the defaults. A caller that skips Fetch or Activate therefore still gets
 * the defaults. Answers are posted to the frame queue, so no callback runs inside the call that
 * asked for it.
 */
#include "services/LocalRemoteConfig.h"

#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>

#include "engine/store/DataFolder.h"
#include "engine/time/LocalClock.h"
#include "sdk/AdStack.h"
#include "services/EventRecorder.h"

namespace services {

using Mode = LocalRemoteConfig::Mode;

namespace {
// Reload matches the file's text against these, so a mode left out here could not be chosen from
// the file.
constexpr Mode ALL_MODES[] = {Mode::OK, Mode::FAIL, Mode::THROTTLE, Mode::LATE, Mode::NEVER, Mode::UNAVAILABLE};
}

const char* LocalRemoteConfig::ModeName(Mode mode) {
    switch (mode) {
        case Mode::OK: return "ok";
        case Mode::FAIL: return "fail";
        case Mode::THROTTLE: return "throttle";
        case Mode::LATE: return "late";
        case Mode::NEVER: return "never";
        case Mode::UNAVAILABLE: return "unavailable";
    }
    return "ok";
}

LocalRemoteConfig::LocalRemoteConfig(engine::World& world, std::filesystem::path file)
    : _world(&world), _queue(world), _file(std::move(file)) {
    _current = this;
    PellimarSDK::AdStack::SetRemoteConfig(this);
    Reload();
}

LocalRemoteConfig::~LocalRemoteConfig() {
    PellimarSDK::AdStack::Uninstall(this);
    // The check keeps a newer instance current when an older one is destroyed after it was made.
    if (_current == this) _current = nullptr;
}

void LocalRemoteConfig::Reload() {
    const std::filesystem::path path =
        _file.empty() ? engine::DataFolder::Current() / FILE_NAME : _file;
    // Values and mode go back to their defaults before reading, so a file that fails to load
    // leaves none of the old ones behind. _lateSeconds, _fetched and _active keep what they had.
    _values = nlohmann::json::object();
    _mode = Mode::OK;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        _source = "missing " + path.string();
        if (!_file.empty()) spdlog::warn("remote config: {} cannot be read; the service has no values", path.string());
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error gives a discarded value, which is tested below
    // together with the non-object case.
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        _source = "unreadable " + path.string();
        spdlog::warn("remote config: {} is not a JSON object; the service has no values", path.string());
        return;
    }
    _source = "file " + path.string();
    if (json.contains("mode")) {
        bool known = false;
        for (Mode m : ALL_MODES)
            if (json["mode"].is_string() && json["mode"].get<std::string>() == ModeName(m)) {
                _mode = m;
                known = true;
            }
        if (!known) spdlog::warn("remote config: {}: unknown \"mode\" {}; answering normally", path.string(), json["mode"].dump());
    }
    if (json.contains("lateSeconds")) {
        if (json["lateSeconds"].is_number() && json["lateSeconds"].get<double>() >= 0 &&
            json["lateSeconds"].get<double>() <= 3600)
            _lateSeconds = json["lateSeconds"].get<double>();
        else
            spdlog::warn("remote config: {}: \"lateSeconds\" must be a number from 0 to 3600", path.string());
    }
    if (json.contains("values")) {
        if (json["values"].is_object()) _values = json["values"];
        else spdlog::warn("remote config: {}: \"values\" must be an object; the service has no values", path.string());
    }
    spdlog::info("remote config: {} values from {}, mode {}", _values.size(), path.string(), ModeName(_mode));
}

void LocalRemoteConfig::Call(std::string what) {
    spdlog::debug("remote config: {}", what);
    _calls.push_back(std::move(what));
}

void LocalRemoteConfig::CheckAndFixDependencies(std::function<void(std::string status)> done) {
    Call("check dependencies");
    // The mode is read when the queue runs, so a SetMode before then still changes the answer.
    _queue.Post([this, done = std::move(done)] {
        if (done) done(_mode == Mode::UNAVAILABLE ? "UnavailableOther" : "Available");
    });
}

void LocalRemoteConfig::SetDefaults(const std::map<std::string, int>& defaults) {
    Call("set defaults");
    _defaults = defaults;
}

void LocalRemoteConfig::SetSessionTimeout(int minutes) {
    Call("session timeout " + std::to_string(minutes));
    _sessionTimeout = minutes;
}

void LocalRemoteConfig::Fetch(int cacheExpirationSeconds, std::function<void(bool failed)> done) {
    ++_fetches;
    Call("fetch " + std::to_string(cacheExpirationSeconds));
    // Decided at the time of the call: done is dropped, and the status stays pending until another
    // fetch answers.
    if (_mode == Mode::NEVER) {
        _info.Status = FetchStatus::PENDING;
        return;
    }
    // LATE with 5 seconds, asked at real time 12, answers on the first later frame at 17 or after.
    // Failure and throttling are decided at that moment, not here.
    const double delay = _mode == Mode::LATE ? _lateSeconds : 0;
    _queue.Post([this, done = std::move(done)] {
        const std::string now = engine::LocalClock::FormatInvariant(engine::LocalClock::Now());
        bool failed = false;
        if (_mode == Mode::FAIL) {
            _info.Status = FetchStatus::FAILURE;
            _info.Reason = FailureReason::ERROR;
            failed = true;
        } else if (_mode == Mode::THROTTLE) {
            _info.Status = FetchStatus::FAILURE;
            _info.Reason = FailureReason::THROTTLED;
            _info.ThrottledEndTime = "one hour after " + now;
            failed = true;
        } else {
            // Only this branch touches _fetched, so after a failed fetch Activate still applies
            // the values of the last good one. _info is filled in before done runs, so the
            // callback can read LastFetchInfo.
            _fetched = _values;
            _info.Status = FetchStatus::SUCCESS;
            _info.Reason = FailureReason::NONE;
            _info.FetchTime = now;
        }
        if (done) done(failed);
    }, delay);
}

void LocalRemoteConfig::Activate(std::function<void()> done) {
    Call("activate");
    _queue.Post([this, done = std::move(done)] {
        // An empty fetch result does not wipe values that are already active.
        if (!_fetched.empty()) _active = _fetched;
        if (done) done();
    });
}

std::optional<nlohmann::json> LocalRemoteConfig::GetValue(const std::string& key) const {
    // A key the file sets to null counts as present and returns JSON null, not the default. With
    // 30 active and a default of 60 the caller gets 30.
    if (_active.contains(key)) return _active[key];
    if (auto it = _defaults.find(key); it != _defaults.end()) return nlohmann::json(it->second);
    return std::nullopt;
}

void LocalRemoteConfig::LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
    EventRecorder::Analytics().Record(name, parameters.is_object() ? parameters : nlohmann::ordered_json::object());
}

nlohmann::ordered_json LocalRemoteConfig::Dump() const {
    nlohmann::ordered_json out;
    out["source"] = _source;
    out["mode"] = ModeName(_mode);
    out["fetches"] = _fetches;
    out["sessionTimeoutMinutes"] = _sessionTimeout;
    out["active"] = _active;
    return out;
}

}  // namespace services
