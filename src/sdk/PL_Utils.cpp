/*
 * Writes the SDK layer's prefixed log lines through spdlog and does strict, stateless conversions
 * that report bad input as none or false.
 */
#include "sdk/PL_Utils.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

namespace PellimarSDK {

void PL_Utils::Log(std::string_view message, LogType type) {
    switch (type) {
        case LogType::Warning: spdlog::warn("{}{}", LOG_PREFIX, message); break;
        case LogType::Log: spdlog::info("{}{}", LOG_PREFIX, message); break;
        // Error, Assert and Exception share this branch.
        default: spdlog::error("{}{}", LOG_PREFIX, message); break;
    }
}

// Only ASCII letters are folded, so the result does not depend on the locale; " true" fails on its
// length.
bool PL_Utils::StringToBool(std::string_view input) {
    constexpr std::string_view TRUE_TEXT = "true";
    if (input.size() != TRUE_TEXT.size()) return false;
    for (size_t i = 0; i < input.size(); ++i) {
        char c = input[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != TRUE_TEXT[i]) return false;
    }
    return true;
}

std::optional<int> PL_Utils::TruncateToInt(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double truncated = std::trunc(value);
    // Checked after truncation, so 2147483647.9 still fits as 2147483647. The check must precede
    // the cast, which is undefined for a value out of range.
    if (truncated < static_cast<double>(std::numeric_limits<int>::min()) ||
        truncated > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(truncated);
}

std::optional<int> PL_Utils::ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Requiring ptr to reach the end refuses "30x"; from_chars itself refuses "+5", " 5" and
    // values too large for int.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace PellimarSDK
