/*
 * Converts a list of ids to JSON text and back. Wrong overall shape refuses the whole text, while
 * a single unusable element is only dropped and counted; order and duplicates are kept.
 */
#include "core/UnlockData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/store/JsonLimits.h"

std::string UnlockData::ToJson() const {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    root["Data"] = Data;
    return root.dump();
}

std::optional<UnlockData> UnlockData::FromJson(std::string_view text, int* skipped) {
    if (skipped != nullptr) {
        *skipped = 0;
    }
    // A list is {"Data": [ids]}: deeper text is refused before it is parsed.
    if (!engine::JsonLimits::NestingAtMost(text, MAX_NESTING)) {
        return std::nullopt;
    }
    // The false argument turns parse exceptions off, so malformed text gives a discarded value,
    // tested next.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return std::nullopt;
    }
    UnlockData out;
    const auto data = root.find("Data");
    if (data == root.end()) {
        return out;
    }
    if (!data->is_array()) {
        return std::nullopt;
    }
    for (const nlohmann::json& element : *data) {
        if (element.is_number_integer()) {
            // The parser stores non-negative integers as unsigned, so these are compared before
            // any signed read could wrap. 3000000000 exceeds 2147483647 and is skipped; -5 takes
            // the signed branch; 1.0 is a float and never gets here.
            const bool fits = element.is_number_unsigned()
                                  ? element.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                  : element.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                        element.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
            if (fits) {
                out.Data.push_back(static_cast<std::int32_t>(element.get<std::int64_t>()));
                continue;
            }
        }
        if (skipped != nullptr) {
            ++*skipped;
        }
    }
    return out;
}
