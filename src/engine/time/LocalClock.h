#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar date and time as the player's wall clock shows it.
struct LocalDateTime {
    int Year = 1970;
    int Month = 1;  // 1..12
    int Day = 1;    // 1..31
    int Hour = 0;   // 0..23
    int Minute = 0; // 0..59
    int Second = 0; // 0..59
    int DayOfWeek = 4; // 0 = Sunday .. 6 = Saturday

    // 1 for the first of January .. 365 or 366.
    int DayOfYear() const;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// The game's one local wall clock: the system's local time, or a fixed time (the app's --clock
// flag, tests) that moves only when Advance is called.
class LocalClock {
public:
    static LocalDateTime Now();

    // Fixes the clock at "YYYY-MM-DD HH:MM" (or "YYYY-MM-DD HH:MM:SS"). False, and the clock
    // unchanged, when the text is malformed or names no real date.
    static bool Fix(std::string_view text);
    static void Fix(const LocalDateTime& time);
    // Back to the system clock, without offset.
    static void Release();
    static bool IsFixed();
    // Moves the clock on (or back, for negative values); works fixed and unfixed.
    static void Advance(double seconds);

    // A checked date-time with its day of week filled in; nothing for an impossible date or time.
    static std::optional<LocalDateTime> Make(int year, int month, int day, int hour, int minute, int second);

    // The culture-independent text of a date-time: "MM/dd/yyyy HH:mm:ss", 24-hour clock, e.g.
    // "12/20/2024 09:05:00". Parse accepts exactly that form.
    static std::string FormatInvariant(const LocalDateTime& time);
    static std::optional<LocalDateTime> ParseInvariant(std::string_view text);
};

} // namespace engine
