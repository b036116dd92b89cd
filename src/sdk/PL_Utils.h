#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace PellimarSDK {

// The SDK layer's log line and its small conversions.
class PL_Utils {
public:
    static constexpr const char* LOG_PREFIX = "====> Pellimar SDK: ";
    enum class LogType { Error, Assert, Warning, Log, Exception };

    // "====> Pellimar SDK: " + message: a warning for Warning, information for Log, else an error.
    static void Log(std::string_view message, LogType type = LogType::Log);

    static bool IntToBool(int input) { return input == 1; }
    static int BoolToInt(bool input) { return input ? 1 : 0; }
    // The input lower-cased equals "true" ("TRUE" is true, "1" is false).
    static bool StringToBool(std::string_view input);
    // A number truncated toward zero (7.9 -> 7, -2.5 -> -2); none for NaN, infinities and
    // values outside the 32-bit range, so such a value never becomes an integer.
    static std::optional<int> TruncateToInt(double value);
    // A whole-number literal ("30", "-2"); none for anything else.
    static std::optional<int> ParseInt(std::string_view text);
};

}  // namespace PellimarSDK
