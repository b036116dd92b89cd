/*
 * Turns the remote-variable asset into a list of checked entries: Load reads the JSON, FromJson
 * validates each entry and prepares its defaults, and Find searches the result by name. A file
 * that cannot be read or has no list gives null, while a bad entry only costs itself. Callers
 * receive the finished object as const.
 */
#include "sdk/PL_RemoteConfig.h"

#include <fmt/format.h>

#include "engine/content/Resources.h"
#include "sdk/PL_Utils.h"

namespace PellimarSDK {

namespace {
using Json = nlohmann::ordered_json;

// Accepts the enum's number or its upper-case name, matched exactly: 1 and "BOOLEAN" both give
// BOOLEAN, while 3 or "Boolean" give none. The 0 to 2 check must follow DATA_TYPE, because the
// number is cast straight to it.
std::optional<RemoteConfigData::DATA_TYPE> ReadType(const Json& j) {
    using T = RemoteConfigData::DATA_TYPE;
    if (j.is_number_integer()) {
        const int v = j.get<int>();
        if (v >= 0 && v <= 2) return static_cast<T>(v);
    } else if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "NUMBER") return T::NUMBER;
        if (s == "BOOLEAN") return T::BOOLEAN;
        if (s == "STRING") return T::STRING;
    }
    return std::nullopt;
}
}  // namespace

std::shared_ptr<const PL_RemoteConfig> PL_RemoteConfig::Load(std::string_view path) {
    std::string error;
    auto json = engine::Resources::LoadJson(path, &error);
    if (!json) {
        PL_Utils::Log(fmt::format("remote config asset '{}' cannot be read: {}", path, error), PL_Utils::LogType::Warning);
        return nullptr;
    }
    return FromJson(*json, path);
}

std::shared_ptr<const PL_RemoteConfig> PL_RemoteConfig::FromJson(const Json& json, std::string_view label) {
    if (!json.is_object() || !json.contains("_data") || !json["_data"].is_array()) {
        PL_Utils::Log(fmt::format("remote config asset '{}' has no \"_data\" list", label), PL_Utils::LogType::Warning);
        return nullptr;
    }
    // From here on the result is not null, even when the list is empty or each entry is skipped.
    auto config = std::make_shared<PL_RemoteConfig>();
    for (const Json& entry : json["_data"]) {
        // Only logs; each use has to be followed by continue to leave the entry out.
        auto skip = [&](const std::string& why) {
            PL_Utils::Log(fmt::format("remote config asset '{}': entry {} skipped: {}", label, entry.dump(), why),
                          PL_Utils::LogType::Warning);
        };
        if (!entry.is_object() || !entry.contains("VariableName") || !entry["VariableName"].is_string() ||
            entry["VariableName"].get<std::string>().empty()) {
            skip("no VariableName");
            continue;
        }
        RemoteConfigData d;
        d.VariableName = entry["VariableName"].get<std::string>();
        auto type = entry.contains("Type") ? ReadType(entry["Type"]) : std::nullopt;
        if (!type) {
            skip("Type must be NUMBER, BOOLEAN or STRING");
            continue;
        }
        d.Type = *type;
        // A missing default is allowed, but a present one of another type, null included, is
        // refused here because value() below would throw on it.
        if (entry.contains("DefaultValue") && !entry["DefaultValue"].is_string()) {
            skip("DefaultValue must be text");
            continue;
        }
        d.DefaultValue = entry.value("DefaultValue", std::string());
        // A missing default has become empty text, which does not parse, so a NUMBER entry needs
        // an explicit one; a BOOLEAN without one defaults to false.
        if (d.Type == RemoteConfigData::DATA_TYPE::NUMBER && !PL_Utils::ParseInt(d.DefaultValue)) {
            skip("a Number default must be a whole number");
            continue;
        }
        // A bound that is not an integer is ignored and the entry is kept without that limit.
        for (const char* bound : {"Min", "Max"})
            if (entry.contains(bound) && entry[bound].is_number_integer())
                (std::string(bound) == "Min" ? d.Min : d.Max) = entry[bound].get<int>();
        // Must run before the entry is stored, since PL_Data reads IntDefault and BoolDefault
        // rather than the text.
        d.Prepare();
        config->_data.push_back(std::move(d));
    }
    return config;
}

// Names are not checked for duplicates on loading, so the first entry wins. The pointer refers
// into this object's list and is valid only while the object lives.
const RemoteConfigData* PL_RemoteConfig::Find(std::string_view key) const {
    for (const RemoteConfigData& d : _data)
        if (d.VariableName == key) return &d;
    return nullptr;
}

}  // namespace PellimarSDK
