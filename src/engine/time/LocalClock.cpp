/*
 * Gives the local wall-clock time, either from the system or from a fixed value, and converts
 * dates to and from text. The fixed time and the offset for the system clock are shared state
 * behind one mutex. A fixed time is kept as a plain count of milliseconds with no time zone, so
 * moving it is simple addition. Both text forms are read by the same strict digit and character
 * readers, then checked by Make before a date comes out.
 */
#include "engine/time/LocalClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {

namespace chr = std::chrono;

namespace {

std::mutex s_mutex;
// Fixed time, as milliseconds of local civil time since 1970-01-01 00:00.
std::optional<std::int64_t> s_fixedMs;
// Offset added to the system clock when not fixed.
std::int64_t s_offsetMs = 0;

// Counts the civil fields as if they had no time zone; DayOfWeek is ignored. 1970-01-02 01:00:00
// gives 86400 + 3600 = 90000 seconds, so 90000000 ms.
std::int64_t ToLocalMs(const LocalDateTime& time) {
    const chr::sys_days days = chr::year{time.Year} / chr::month{static_cast<unsigned>(time.Month)} /
                               chr::day{static_cast<unsigned>(time.Day)};
    const std::int64_t seconds = static_cast<std::int64_t>(days.time_since_epoch().count()) * 86400 +
                                 time.Hour * 3600 + time.Minute * 60 + time.Second;
    return seconds * 1000;
}

LocalDateTime FromLocalMs(std::int64_t ms) {
    const chr::milliseconds total{ms};
    // Floor, not truncation, keeps times before 1970 right: -1 ms falls on day -1 and reads
    // 1969-12-31 23:59:59.
    const chr::sys_days days = chr::floor<chr::days>(chr::sys_time<chr::milliseconds>{total});
    const chr::year_month_day ymd{days};
    const std::int64_t secondsOfDay =
        chr::floor<chr::seconds>(chr::sys_time<chr::milliseconds>{total} - days).count();
    LocalDateTime out;
    out.Year = static_cast<int>(ymd.year());
    out.Month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    out.Day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    out.Hour = static_cast<int>(secondsOfDay / 3600);
    out.Minute = static_cast<int>(secondsOfDay / 60 % 60);
    out.Second = static_cast<int>(secondsOfDay % 60);
    out.DayOfWeek = static_cast<int>(chr::weekday{days}.c_encoding());
    return out;
}

// Reads exactly `count` digits at `pos`.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
    // The length is checked before any character is read. On failure neither the position nor the
    // output changes.
    if (pos + count > text.size()) {
        return false;
    }
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool ReadChar(std::string_view text, std::size_t& pos, char expected) {
    if (pos >= text.size() || text[pos] != expected) {
        return false;
    }
    ++pos;
    return true;
}

} // namespace

// Uses the year, month and day only. For 1 March 2024 the difference is 31 + 29 = 60 days, so the
// result is 61; in 2023 it is 60.
int LocalDateTime::DayOfYear() const {
    const chr::sys_days date = chr::year{Year} / chr::month{static_cast<unsigned>(Month)} /
                               chr::day{static_cast<unsigned>(Day)};
    const chr::sys_days first = chr::year{Year} / chr::January / chr::day{1};
    return static_cast<int>((date - first).count()) + 1;
}

LocalDateTime LocalClock::Now() {
    std::lock_guard lock(s_mutex);
    if (s_fixedMs) {
        return FromLocalMs(*s_fixedMs);
    }
    // The offset is added before the time zone is applied, so an advance across a daylight-saving
    // change can move the shown hour by more or less than the seconds given. A fixed clock has no
    // such jumps.
    const auto now = chr::system_clock::now() + chr::milliseconds{s_offsetMs};
    const std::time_t seconds = chr::system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r fills the caller's struct instead of a static buffer shared between threads.
    if (::localtime_r(&seconds, &local) == nullptr) {
        // No time zone could be applied: the universal time is the best wall clock left.
        return FromLocalMs(static_cast<std::int64_t>(seconds) * 1000);
    }
    LocalDateTime out;
    // The C struct counts years from 1900 and months from 0: 124 and 11 mean December 2024.
    out.Year = local.tm_year + 1900;
    out.Month = local.tm_mon + 1;
    out.Day = local.tm_mday;
    out.Hour = local.tm_hour;
    out.Minute = local.tm_min;
    out.Second = local.tm_sec > 59 ? 59 : local.tm_sec; // a leap second stays in its minute
    out.DayOfWeek = local.tm_wday;
    return out;
}

bool LocalClock::Fix(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The parts are read left to right and the first mismatch ends the chain, with nothing stored
    // in the clock yet.
    if (!ReadNumber(text, pos, 4, year) || !ReadChar(text, pos, '-') || !ReadNumber(text, pos, 2, month) ||
        !ReadChar(text, pos, '-') || !ReadNumber(text, pos, 2, day) || !ReadChar(text, pos, ' ') ||
        !ReadNumber(text, pos, 2, hour) || !ReadChar(text, pos, ':') || !ReadNumber(text, pos, 2, minute)) {
        return false;
    }
    // Text that ends after the minutes leaves the seconds at 0; anything further must be a colon
    // and two digits.
    if (pos < text.size() && (!ReadChar(text, pos, ':') || !ReadNumber(text, pos, 2, second))) {
        return false;
    }
    // Rejects characters left over after the seconds.
    if (pos != text.size()) {
        return false;
    }
    const std::optional<LocalDateTime> time = Make(year, month, day, hour, minute, second);
    if (!time) {
        return false;
    }
    // Called with no lock held: this overload locks the mutex itself, and a std::mutex must not be
    // locked twice by one thread.
    Fix(*time);
    return true;
}

// Takes the fields unchecked, so pass a real date, such as one from Make. An offset set earlier
// stays stored but has no effect while the clock is fixed.
void LocalClock::Fix(const LocalDateTime& time) {
    std::lock_guard lock(s_mutex);
    s_fixedMs = ToLocalMs(time);
}

void LocalClock::Release() {
    std::lock_guard lock(s_mutex);
    // Both values are cleared, so an earlier Advance does not show up again once the system clock
    // is back.
    s_fixedMs.reset();
    s_offsetMs = 0;
}

bool LocalClock::IsFixed() {
    std::lock_guard lock(s_mutex);
    return s_fixedMs.has_value();
}

void LocalClock::Advance(double seconds) {
    // Infinity and NaN have no meaningful rounded integer, so they leave the clock alone.
    if (!std::isfinite(seconds)) {
        return;
    }
    // Rounds to whole milliseconds: 1.5 moves the clock by 1500, while a step under half a
    // millisecond moves it by 0.
    const auto ms = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
    std::lock_guard lock(s_mutex);
    if (s_fixedMs) {
        *s_fixedMs += ms;
    } else {
        s_offsetMs += ms;
    }
}

std::optional<LocalDateTime> LocalClock::Make(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    const chr::year_month_day ymd{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                  chr::day{static_cast<unsigned>(day)}};
    // The calendar settles month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    if (!ymd.ok()) {
        return std::nullopt;
    }
    LocalDateTime out{year, month, day, hour, minute, second, 0};
    // The C encoding numbers Sunday as 0, as DayOfWeek does; 2024-12-20, a Friday, gives 5.
    out.DayOfWeek = static_cast<int>(chr::weekday{chr::sys_days{ymd}}.c_encoding());
    return out;
}

std::string LocalClock::FormatInvariant(const LocalDateTime& time) {
    char buffer[32];
    // Month comes before day here, unlike the text Fix reads. A four-digit year makes 19
    // characters, which fits the buffer with its terminator.
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", time.Month, time.Day, time.Year,
                  time.Hour, time.Minute, time.Second);
    return buffer;
}

std::optional<LocalDateTime> LocalClock::ParseInvariant(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Every field needs its full width and the seconds are required, so "1/2/2024 09:05:00" fails
    // at the month. The day of week is not in the text; Make works it out again.
    if (!ReadNumber(text, pos, 2, month) || !ReadChar(text, pos, '/') || !ReadNumber(text, pos, 2, day) ||
        !ReadChar(text, pos, '/') || !ReadNumber(text, pos, 4, year) || !ReadChar(text, pos, ' ') ||
        !ReadNumber(text, pos, 2, hour) || !ReadChar(text, pos, ':') || !ReadNumber(text, pos, 2, minute) ||
        !ReadChar(text, pos, ':') || !ReadNumber(text, pos, 2, second) || pos != text.size()) {
        return std::nullopt;
    }
    return Make(year, month, day, hour, minute, second);
}

} // namespace engine
