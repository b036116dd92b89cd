/*
 * Reads scripted ad answers from JSON into a config that is then only looked up. Load parses the
 * file and passes it to FromJson, which reads the default unit first and builds each listed unit
 * on a copy of it; For falls back to that default for unlisted ids. The Read helpers write their
 * output only when the value is accepted, so whatever the caller put there beforehand is the
 * fallback.
 */
#include "services/TestAdConfig.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <spdlog/spdlog.h>

namespace services {

namespace {

using Json = nlohmann::json;

// True only when out was overwritten: a missing key and a refused value both give false, the
// second with a warning. Both bounds are inclusive.
bool ReadNumber(const Json& j, const char* key, double& out, double min, double max, const std::string& where) {
    if (!j.contains(key)) return false;
    const Json& v = j[key];
    // The type test comes first because get<double> throws on text or objects. isfinite is needed
    // since NaN would slip through both range comparisons.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < min || v.get<double>() > max) {
        spdlog::warn("test-ad network: {}: \"{}\" must be a number from {} to {}; kept {}", where, key, min, max, out);
        return false;
    }
    out = v.get<double>();
    return true;
}

void ReadBool(const Json& j, const char* key, bool& out, const std::string& where) {
    if (!j.contains(key)) return;
    if (!j[key].is_boolean()) {
        spdlog::warn("test-ad network: {}: \"{}\" must be true or false; kept {}", where, key, out);
        return;
    }
    out = j[key].get<bool>();
}

void ReadText(const Json& j, const char* key, std::string& out, const std::string& where) {
    if (!j.contains(key)) return;
    if (!j[key].is_string()) {
        spdlog::warn("test-ad network: {}: \"{}\" must be text; kept \"{}\"", where, key, out);
        return;
    }
    out = j[key].get<std::string>();
}

}  // namespace

const char* TestAdConfig::ResultName(Result r) {
    switch (r) {
        case Result::FILL: return "fill";
        case Result::NO_FILL: return "no_fill";
        case Result::ERROR: return "error";
        case Result::NEVER: return "never";
    }
    return "fill";
}

// Takes the base by value and changes the copy field by field, so one bad field costs only itself.
// With a default delay of 2, an entry holding just a reward of 5 gives delay 2 and reward 5.
TestAdConfig::Unit TestAdConfig::ReadUnit(const Json& j, Unit u, const std::string& where) {
    if (!j.is_object()) {
        spdlog::warn("test-ad network: {} must be an object; ignored", where);
        return u;
    }
    if (j.contains("result")) {
        const Json& r = j["result"];
        bool known = false;
        for (Result candidate : {Result::FILL, Result::NO_FILL, Result::ERROR, Result::NEVER})
            if (r.is_string() && r.get<std::string>() == ResultName(candidate)) {
                u.Answer = candidate;
                known = true;
            }
        if (!known)
            spdlog::warn("test-ad network: {}: \"result\" must be \"fill\", \"no_fill\", \"error\" or \"never\"; kept \"{}\"",
                         where, ResultName(u.Answer));
    }
    ReadNumber(j, "delay", u.Delay, 0, 3600, where);
    ReadBool(j, "canShow", u.CanShow, where);
    ReadBool(j, "failToShow", u.FailToShow, where);
    // ReadNumber works on doubles, so integer fields go through a temporary. The limit of 1e12 is
    // below 2^53, so whole numbers convert exactly.
    double micros = static_cast<double>(u.ValueMicros);
    if (ReadNumber(j, "valueMicros", micros, 0, 1e12, where)) u.ValueMicros = static_cast<long long>(micros);
    ReadText(j, "currency", u.Currency, where);
    double reward = u.Reward;
    // The cast cuts toward zero: 2.9 is accepted and becomes 2.
    if (ReadNumber(j, "reward", reward, 0, 1000000, where)) u.Reward = static_cast<int>(reward);
    // The lower bound is -1, not 0, so that a file can also write a negative number for an ad that
    // does not expire.
    ReadNumber(j, "expiry", u.Expiry, -1, 1e9, where);
    ReadText(j, "adSourceName", u.AdSourceName, where);
    ReadText(j, "adSourceId", u.AdSourceId, where);
    return u;
}

TestAdConfig TestAdConfig::FromJson(const Json& json, const std::string& label) {
    TestAdConfig c;
    c._source = "file";
    if (!json.is_object()) {
        spdlog::warn("test-ad network: {} is not a JSON object; every ad fills", label);
        c._source = "unreadable";
        return c;
    }
    // Must run before the units are read, since each of them starts from _default as it stands
    // then.
    if (json.contains("default")) c._default = ReadUnit(json["default"], c._default, label + " default");
    ReadNumber(json, "panelSeconds", c._panelSeconds, 0, 600, label);
    ReadNumber(json, "autoClose", c._autoClose, 0, 3600, label);
    if (json.contains("units")) {
        if (!json["units"].is_object()) {
            spdlog::warn("test-ad network: {}: \"units\" must be an object of ad unit ids; ignored", label);
        } else {
            for (const auto& [id, entry] : json["units"].items())
                c._units[id] = ReadUnit(entry, c._default, label + " unit " + id);
        }
    }
    return c;
}

TestAdConfig TestAdConfig::Load(const std::filesystem::path& folder) {
    const auto path = folder / FILE_NAME;
    std::ifstream in(path, std::ios::binary);
    // No file is an ordinary case: the defaults are returned without a log line and the source
    // stays "missing".
    if (!in) return TestAdConfig();
    std::stringstream text;
    text << in.rdbuf();
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        spdlog::warn("test-ad network: {} does not parse; every ad fills", path.string());
        TestAdConfig c;
        c._source = "unreadable";
        return c;
    }
    spdlog::info("test-ad network: answers from {}", path.string());
    return FromJson(json, FILE_NAME);
}

const TestAdConfig::Unit& TestAdConfig::For(const std::string& adUnitId) const {
    // The result refers into this config and is no longer valid once the config is destroyed or
    // replaced; TestAdNetwork::Load takes a copy.
    auto it = _units.find(adUnitId);
    return it == _units.end() ? _default : it->second;
}

nlohmann::ordered_json TestAdConfig::Dump() const {
    auto unit = [](const Unit& u) {
        return nlohmann::ordered_json{{"result", ResultName(u.Answer)}, {"delay", u.Delay},   {"canShow", u.CanShow},
                                      {"failToShow", u.FailToShow},    {"valueMicros", u.ValueMicros},
                                      {"currency", u.Currency},        {"reward", u.Reward}, {"expiry", u.Expiry}};
    };
    nlohmann::ordered_json out;
    out["source"] = _source;
    out["default"] = unit(_default);
    out["units"] = nlohmann::ordered_json::object();
    for (const auto& [id, u] : _units) out["units"][id] = unit(u);
    out["panelSeconds"] = _panelSeconds;
    out["autoClose"] = _autoClose;
    return out;
}

}  // namespace services
