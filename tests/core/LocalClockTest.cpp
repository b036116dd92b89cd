/*
 * Checks the local clock in its two states, fixed at a given time or released to follow the
 * system, and the text forms it reads and writes. Fix, Advance and Release act on one static clock
 * that the whole process shares. The tests therefore compare Now() with times built by Make(), and
 * the fixture releases the clock when each is done.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/time/LocalClock.h"

using engine::LocalClock;
using engine::LocalDateTime;

namespace {

class LocalClockTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so a fixed time cannot leak into the next test.
    void TearDown() override { LocalClock::Release(); }
};

} // namespace

TEST_F(LocalClockTest, FixedClockStaysUntilAdvanced) {
    ASSERT_TRUE(LocalClock::Fix("2024-12-31 23:59"));
    EXPECT_TRUE(LocalClock::IsFixed());
    const LocalDateTime fixed = LocalClock::Now();
    EXPECT_EQ(fixed, *LocalClock::Make(2024, 12, 31, 23, 59, 0));
    EXPECT_EQ(fixed.DayOfWeek, 2); // a Tuesday
    // 2024 is a leap year, so its last day is number 366.
    EXPECT_EQ(fixed.DayOfYear(), 366);
    EXPECT_EQ(LocalClock::Now(), fixed);

    // 23:59:00 plus 60.4 seconds is 0.4 seconds past midnight, which shows as second 0 of the new
    // year. The 0.6 added later completes the next second, so the clock has to keep the remainder.
    LocalClock::Advance(60.4);
    const LocalDateTime next = LocalClock::Now();
    EXPECT_EQ(next, *LocalClock::Make(2025, 1, 1, 0, 0, 0));
    EXPECT_EQ(next.DayOfWeek, 3);
    EXPECT_EQ(next.DayOfYear(), 1);
    LocalClock::Advance(0.6); // fractions add up
    EXPECT_EQ(LocalClock::Now().Second, 1);
    // Going back 365 days from 1 January 2025 lands on 2 January 2024, because 2024 has 366 days.
    LocalClock::Advance(-86400.0 * 365);
    EXPECT_EQ(LocalClock::Now().Year, 2024);
}

TEST_F(LocalClockTest, MalformedFixTextIsRefusedAndChangesNothing) {
    ASSERT_TRUE(LocalClock::Fix("2025-03-10 08:30"));
    // Covers missing or unpadded parts, a wrong separator, dates and times that do not exist,
    // trailing text and letters in the right layout.
    const std::vector<std::string> bad = {
        "",
        "2025-03-10",
        "2025-3-10 08:30",
        "2025-03-10T08:30",
        "2025-13-01 00:00",
        "2025-02-29 12:00",
        "2025-04-31 12:00",
        "2025-03-10 24:00",
        "2025-03-10 08:60",
        "2025-03-10 08:30 ",
        "2025-03-10 08:30:61",
        "0000-01-01 00:00",
        "abcd-ef-gh ij:kl",
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(LocalClock::Fix(text)) << text;
    }
    EXPECT_EQ(LocalClock::Now(), *LocalClock::Make(2025, 3, 10, 8, 30, 0));
    // Seconds are optional, and 29 February is accepted in a leap year: 31 + 29 makes it day 60.
    EXPECT_TRUE(LocalClock::Fix("2024-02-29 06:00:15"));
    EXPECT_EQ(LocalClock::Now().Second, 15);
    EXPECT_EQ(LocalClock::Now().DayOfYear(), 60);
}

TEST_F(LocalClockTest, InvariantTextRoundTrip) {
    const LocalDateTime time = *LocalClock::Make(2024, 12, 20, 9, 5, 0);
    EXPECT_EQ(LocalClock::FormatInvariant(time), "12/20/2024 09:05:00");
    EXPECT_EQ(LocalClock::ParseInvariant("12/20/2024 09:05:00"), time);
    EXPECT_EQ(LocalClock::ParseInvariant("01/01/0001 00:00:00")->Year, 1);

    // The month comes first, so 20/12 is refused as month 20.
    const std::vector<std::string> bad = {
        "", "12/20/2024", "20/12/2024 09:05:00", "12/20/24 09:05:00", "12/20/2024 9:05:00",
        "02/30/2024 09:05:00", "12/20/2024 09:05:00 PM", "12-20-2024 09:05:00", "12/20/2024 25:00:00",
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(LocalClock::ParseInvariant(text).has_value()) << text;
    }
}

TEST_F(LocalClockTest, ReleasedClockFollowsTheSystemAndAdvanceShiftsIt) {
    LocalClock::Fix("2000-01-01 00:00");
    LocalClock::Release();
    EXPECT_FALSE(LocalClock::IsFixed());
    const LocalDateTime now = LocalClock::Now();
    EXPECT_GE(now.Year, 2024);
    EXPECT_TRUE(LocalClock::Make(now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second).has_value());
    // 400 days is longer than any year, so the year must rise whatever day the test runs on.
    LocalClock::Advance(86400.0 * 400);
    EXPECT_GT(LocalClock::Now().Year, now.Year);
}
