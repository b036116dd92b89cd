#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/RemoteConfigData.h"

namespace PellimarSDK {

// The content asset listing every remote variable in copy order, loaded from
// "RemoteConfig/RemoteConfigData" ({"_data": [{"VariableName", "Type", "DefaultValue",
// "Min"?, "Max"?}, ...]}). An entry with a missing name, an unknown type or a default that does
// not fit its type is skipped with a log line, so one typo cannot hide the rest.
class PL_RemoteConfig {
public:
    static constexpr const char* RESOURCE_PATH = "RemoteConfig/RemoteConfigData";

    static std::shared_ptr<const PL_RemoteConfig> Load(std::string_view path = RESOURCE_PATH);
    static std::shared_ptr<const PL_RemoteConfig> FromJson(const nlohmann::ordered_json& json, std::string_view label);

    const std::vector<RemoteConfigData>& Data() const { return _data; }
    // The first variable with exactly this name, or null.
    const RemoteConfigData* Find(std::string_view key) const;

private:
    std::vector<RemoteConfigData> _data;
};

}  // namespace PellimarSDK
