/*
 * Checks the small helpers in Utils against tables of input and expected result: the daily bonus
 * rule, number and path text, int and bool conversion, and two calls that go through replaceable
 * hooks. The daily bonus tests write a claim time and a count through UserData, then ask Utils,
 * which reads them back from the store, so each row has to start from an emptied store. The hook
 * tests change state shared through static functions of Utils, so they install a hook, use it and
 * set it back to null before their locals go out of scope.
 */
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/UserData.h"
#include "core/Utils.h"

using DollBase::Utils;
using engine::LocalClock;
using engine::LocalDateTime;

namespace {

// Builds a local time with seconds at 0, at noon unless told otherwise. The result of Make is
// dereferenced unchecked, so pass real calendar dates only.
LocalDateTime At(int year, int month, int day, int hour = 12, int minute = 0) {
    return *LocalClock::Make(year, month, day, hour, minute, 0);
}

struct DailyCase {
    const char* Name;
    const char* Stored; // "timeDailyReward"; nullptr = never written
    int Count;          // "dailyRewardCount"
    LocalDateTime Now;
    bool Valid;
};

using UtilsTest = CoreFixture;

} // namespace

TEST_F(UtilsTest, DailyBonusRule) {
    // The rule compares whole dates, year included. 12/31/2024 is day 366 of its year and 1/1/2025
    // is day 1, so comparing the day of the year alone would refuse a valid claim. A stored date
    // later than now is refused, while text that can't be read as a date allows the bonus whatever
    // the count.
    const std::vector<DailyCase> cases = {
        {"never claimed", nullptr, 0, At(2025, 3, 10), true},
        {"first showing stored today, nothing claimed", "03/10/2025 08:00:00", 0, At(2025, 3, 10, 20), true},
        {"claimed today", "03/10/2025 08:00:00", 1, At(2025, 3, 10, 23, 59), false},
        {"claimed twice today", "03/10/2025 00:00:00", 2, At(2025, 3, 10), false},
        {"claimed yesterday", "03/09/2025 23:59:59", 1, At(2025, 3, 10, 0, 0), true},
        {"claimed last week", "03/01/2025 10:00:00", 3, At(2025, 3, 10), true},
        {"31 December to 1 January", "12/31/2024 22:00:00", 4, At(2025, 1, 1, 0, 1), true},
        {"31 December of a leap year to 1 January", "12/31/2024 10:00:00", 1, At(2025, 1, 1), true},
        {"a later day of an earlier year", "12/31/2023 10:00:00", 1, At(2024, 1, 1), true},
        {"clock set back within the year", "03/12/2025 10:00:00", 1, At(2025, 3, 10), false},
        {"clock set back past new year", "01/02/2026 10:00:00", 1, At(2025, 12, 1), false},
        {"unreadable text, some days claimed", "yesterday", 3, At(2025, 3, 10), true},
        {"day and month swapped is not our form", "2025-03-09 10:00:00", 1, At(2025, 3, 10), true},
    };
    for (const DailyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this the "never claimed" row, which writes no time, could find one left by an
        // earlier test or row.
        Store().DeleteAll();
        if (c.Stored != nullptr) {
            UserData::SetTimeDailyReward(c.Stored);
        }
        UserData::SetDailyRewardCount(c.Count);
        EXPECT_EQ(Utils::CheckValidDailyBonus(c.Now), c.Valid);
        // Asking never rewrites what is stored.
        EXPECT_EQ(Store().HasKey("timeDailyReward"), c.Stored != nullptr);
        if (c.Stored != nullptr) {
            EXPECT_EQ(UserData::TimeDailyReward(), c.Stored);
        }
    }
}

TEST_F(UtilsTest, DailyBonusReadsTheGameClock) {
    // The claim is stored for 21:00 on 31 December and the clock fixed at 23:00 the same day, so
    // the bonus is refused. Advancing 3600 seconds lands exactly on 00:00 of 1 January, which
    // already counts as a new day.
    UserData::SetTimeDailyReward(LocalClock::FormatInvariant(At(2024, 12, 31, 21)));
    UserData::SetDailyRewardCount(1);
    ASSERT_TRUE(LocalClock::Fix("2024-12-31 23:00"));
    EXPECT_FALSE(Utils::CheckValidDailyBonus());
    LocalClock::Advance(3600);
    EXPECT_TRUE(Utils::CheckValidDailyBonus());
}

TEST(Utils, IntToString) {
    // Padding applies to 0 through 9. Negative numbers keep their plain form, so -1 is "-1" and
    // not "-01", and three digits aren't cut.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "00"}, {1, "01"}, {7, "07"}, {9, "09"}, {10, "10"}, {99, "99"}, {100, "100"}, {-1, "-1"}, {-12, "-12"},
    };
    for (const auto& [input, text] : cases) {
        EXPECT_EQ(Utils::IntToString(input), text) << input;
    }
}

TEST(Utils, FormatPath) {
    // Only a first ASCII letter is raised; text after a slash, digit, underscore or space stays as
    // it is. The last pair starts with a two-byte UTF-8 letter, which must come back byte for
    // byte.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"hat", "Hat"}, {"Hat", "Hat"}, {"", ""}, {"a", "A"}, {"z/x", "Z/x"},
        {"1hat", "1hat"}, {"_hat", "_hat"}, {" hat", " hat"}, {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
    };
    for (const auto& [input, text] : cases) {
        EXPECT_EQ(Utils::FormatPath(input), text) << input;
    }
    // The cast gives the null a character pointer type. A null path yields empty text rather than
    // a crash.
    EXPECT_EQ(Utils::FormatPath(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(Utils::FormatPath("hair"), "Hair");
}

TEST(Utils, IntBoolConversions) {
    EXPECT_TRUE(Utils::IntToBool(1));
    // Only exactly 1 is true, unlike the C++ conversion, where 2 and -1 would be true as well.
    for (const int other : {0, 2, -1, 100}) {
        EXPECT_FALSE(Utils::IntToBool(other)) << other;
    }
    EXPECT_EQ(Utils::BoolToInt(true), 1);
    EXPECT_EQ(Utils::BoolToInt(false), 0);
}

TEST(Utils, OverUIAsksTheInstalledHitTest) {
    Utils::SetOverUIHook(nullptr);
    EXPECT_FALSE(Utils::IsOverUI());
    bool hit = true;
    // The lambda holds a reference to a local, so the hook must be cleared before this test
    // returns. Changing the local between calls shows that the answer is asked for anew each time.
    Utils::SetOverUIHook([&hit] { return hit; });
    EXPECT_TRUE(Utils::IsOverUI());
    hit = false;
    EXPECT_FALSE(Utils::IsOverUI());
    Utils::SetOverUIHook(nullptr);
}

TEST(Utils, ResizeRenderTextureGoesThroughTheHookOnlyForATexture) {
    struct FakeTarget {
        int Width = 0;
        int Height = 0;
    };
    int calls = 0;
    Utils::SetResizeRenderTextureHook([&calls](void* texture, int width, int height) {
        ++calls;
        auto* target = static_cast<FakeTarget*>(texture);
        target->Width = width;
        target->Height = height;
    });
    FakeTarget target;
    EXPECT_EQ(Utils::ResizeRenderTexture(&target, 512, 1024), &target);
    EXPECT_EQ(target.Width, 512);
    EXPECT_EQ(target.Height, 1024);
    // A null texture comes straight back without reaching the hook, which would write through the
    // pointer; the count of 1 below proves it.
    EXPECT_EQ(Utils::ResizeRenderTexture(static_cast<FakeTarget*>(nullptr), 1, 1), nullptr);
    EXPECT_EQ(calls, 1);

    Utils::SetResizeRenderTextureHook(nullptr);
    // With no hook the call still returns its argument but leaves the size alone, so the width
    // stays 512 instead of 8.
    EXPECT_EQ(Utils::ResizeRenderTexture(&target, 8, 8), &target);
    EXPECT_EQ(target.Width, 512);
}
