#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The stored form of a catalogue's unlock list: {"Data":[ids...]}.
struct UnlockData {
    // Deeper text than {"Data":[...]} with a little room is not a list (and is never parsed).
    static constexpr int MAX_NESTING = 4;

    std::vector<std::int32_t> Data;

    std::string ToJson() const;

    // An object without "Data" is an empty list. Nothing when the text is not JSON, is not an
    // object, or "Data" is not an array. Elements that are not 32-bit integers are skipped and
    // counted in skipped (when given), so the rest of the player's unlocks survive.
    static std::optional<UnlockData> FromJson(std::string_view text, int* skipped = nullptr);
};
