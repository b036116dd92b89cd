/*
 * Checks how the player's progress and options are kept in the settings store: seeding at first
 * start, typed properties over fixed keys, and unlock lists held as JSON text. Most tests write on
 * one side, through UserData or directly to the store under the literal key, and read on the
 * other, so both have to agree on the spelling. Constructing a UserData is what seeds the food
 * stock, and the static properties work without one. A restart is played by flushing and then
 * building new settings from the same folder, in that order.
 */
#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/Configs.h"
#include "core/UserData.h"

namespace {

using UserDataTest = CoreFixture;

// Reads the five numbered slots of one food. A slot that was never stored shows as -1, which keeps
// it apart from one stored as empty, 0.
std::vector<int> Slots(engine::Settings& store, const std::string& prefix) {
    std::vector<int> out;
    for (int k = 0; k < 5; ++k) {
        out.push_back(store.GetInt(prefix + std::to_string(k), -1));
    }
    return out;
}

} // namespace

TEST_F(UserDataTest, FirstStartSeedsTheFoodStock) {
    UserData userData;
    // The count agrees with the three flour slots set to 1 below. The default of -1 would show
    // that nothing had been stored.
    EXPECT_EQ(Store().GetInt("countFlour", -1), 3);
    EXPECT_EQ(UserData::CountFlour(), 3);
    EXPECT_EQ(Slots(Store(), "flour"), (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(Slots(Store(), "ice"), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Slots(Store(), "Candy"), (std::vector<int>{0, 0, 0, 0, 0}));
    // Keys are case-sensitive: the candy slots are stored with a capital C only.
    EXPECT_FALSE(Store().HasKey("candy0"));
}

TEST_F(UserDataTest, SecondStartChangesNothing) {
    {
        UserData first;
        // Play moved the stock around before the app quit.
        UserData::SetCountFlour(1);
        // Flour slots 1,1,1,0,0 become 0,1,1,1,0, a state that seeding would not produce, so a
        // second seeding would be noticed.
        Store().SetInt("flour0", 0);
        Store().SetInt("flour3", 1);
        Store().SetInt("ice2", 1);
        Store().SetInt("Candy4", 1);
        // The next settings are read from the folder, so the changes have to be on disk first.
        ASSERT_TRUE(UserData::Flush());
    }
    Restart();
    // Taken after the restart but before the second UserData, so the comparison shows whether its
    // constructor adds or removes a key.
    const std::vector<std::string> before = Store().Keys();
    UserData second;
    EXPECT_EQ(Store().Keys(), before);
    EXPECT_EQ(UserData::CountFlour(), 1);
    EXPECT_EQ(Slots(Store(), "flour"), (std::vector<int>{0, 1, 1, 1, 0}));
    EXPECT_EQ(Slots(Store(), "ice"), (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_EQ(Slots(Store(), "Candy"), (std::vector<int>{0, 0, 0, 0, 1}));
}

TEST_F(UserDataTest, SeedingNeverDrivesTheFlourCountBelowZero) {
    // A count without any slot keys still gets seeded. Here the stored 1 ends at 0, not below it.
    Store().SetInt("countFlour", 1);
    UserData userData;
    EXPECT_EQ(UserData::CountFlour(), 0);
}

// Every property over its literal key text, with the value a first launch reads.
struct PropertyRow {
    const char* Key;
    std::function<int()> Read; // flags as 0/1
    // What the property gives while its key is not stored.
    int FirstLaunch;
};

TEST_F(UserDataTest, FirstLaunchDefaultsAndExactKeys) {
    // Wraps a static bool getter so that flags and numbers fit the same table. It captures the
    // function pointer by value, so the wrapper can outlive this call.
    auto flag = [](bool (*get)()) { return [get] { return get() ? 1 : 0; }; };
    const std::vector<PropertyRow> rows = {
        {"isMusic", flag(&UserData::IsMusic), 1},
        {"isSound", flag(&UserData::IsSound), 1},
        {"isVibrate", flag(&UserData::IsVibrate), 1},
        {"completedLevel", &UserData::CompletedLevel, 1},
        {"index_draw_dress", &UserData::IndexDrawDress, 35},
        {"dress_draw_numbers", &UserData::DressDrawCount, 35},
        {"first_timeDressUp", &UserData::FirstTimeDressUp, 0},
        {"first_time_draw", &UserData::FirstTimeDraw, 0},
        {"first_time_tower", &UserData::FirstTimeTower, 0},
        {"firebase_dress_up", &UserData::FirebaseLogDressUp, 1},
        {"firebase_draw", &UserData::FirebaseLogDraw, 1},
        {"firebase_moveItem1", &UserData::FirebaseMoveItem1, 0},
        {"firebase_moveItem2", &UserData::FirebaseMoveItem2, 0},
        {"firebase_moveItem3", &UserData::FirebaseMoveItem3, 0},
        {"firebase_moveItem4", &UserData::FirebaseMoveItem4, 0},
        {"firebase_moveItem5", &UserData::FirebaseMoveItem5, 0},
        {"firebase_moveItem6", &UserData::FirebaseMoveItem6, 0},
        {"IsDressUp", &UserData::IsDressUp, 0},
        {"Tus_Scroll_Hand", &UserData::ScrollHand, 0},
        {"Dress_Custom", &UserData::DressUpCustom, 0},
        {"showRating", &UserData::IsShowRating, 0},
        {"clickCloset", &UserData::IsClickCloset, 0},
        {"countIceCream", &UserData::CountIceCream, 0},
        {"countCandy", &UserData::CountCandy, 0},
        {"countclickCastle", &UserData::CountClickCastle, 0},
        {"fisrtClickDoll", flag(&UserData::IsClickDoll), 0},
        {"is_showHalfCastle", flag(&UserData::IsShowHalfCastle), 0},
        {"is_showFullCastle", flag(&UserData::IsShowFullCastle), 0},
        {"isOpenCastle07", flag(&UserData::IsOpenCastle07), 0},
        {"isOpenPiano", flag(&UserData::IsOpenPiano), 0},
        {"isOpenPanting", flag(&UserData::IsOpenPanting), 0},
        {"isOpenWartering", flag(&UserData::IsOpenWatering), 0},
        {"open_egg", flag(&UserData::IsOpenEgg), 0},
        {"open_gift", flag(&UserData::IsOpenGift), 0},
        {"openChest03", flag(&UserData::IsOpenChest03), 0},
        {"openChest04", flag(&UserData::IsOpenChest04), 0},
        {"openBubble", flag(&UserData::IsOpenBubble), 0},
        {"nightOrDay", flag(&UserData::IsNight), 0},
        {"countDollDressUp", &UserData::CountDollDressUp, 0},
        {"countItemUnLock", &UserData::CountItemUnLock, 0},
        {"currentAOA", &UserData::CurrentAOA, 0},
        {"dailyRewardCount", &UserData::DailyRewardCount, 0},
        {"isRated", flag(&UserData::IsRated), 0},
        {"isRating", flag(&UserData::IsRating), 0},
        {"isShowTut", flag(&UserData::IsShowTut), 1},
        {"ratingCount", &UserData::RatingCount, 0},
        {"completedLevelAchived", &UserData::CompletedLevelAcheved, 0},
        {"interDisplayTime", &UserData::InterDisplayTime, 0},
        {"languageId", &UserData::LanguageId, 0},
        {"isShowDailyReward", flag(&UserData::IsShowDailyReward), 0},
        {"showNextCastle", flag(&UserData::ShowNextCastle), 0},
    };
    // No UserData is constructed in this test, so the values come from the getters' own defaults
    // and not from seeding. Each row stores its key after checking that it is absent, so two rows
    // with the same key would fail.
    for (const PropertyRow& row : rows) {
        SCOPED_TRACE(row.Key);
        EXPECT_EQ(row.Read(), row.FirstLaunch);
        EXPECT_FALSE(Store().HasKey(row.Key)) << "a read must not store anything";
        // Storing under the literal text is what the property reads: the key is spelled exactly.
        Store().SetInt(row.Key, row.FirstLaunch == 1 ? 0 : 1);
        // The stored value always differs from the default: 1 becomes 0, and anything else, such
        // as 0 or 35, becomes 1. A getter that read some other key would still return its default.
        EXPECT_EQ(row.Read(), row.FirstLaunch == 1 ? 0 : 1);
    }
    // The one text property here does not fit the int table. It reads as empty until something is
    // stored.
    EXPECT_EQ(UserData::TimeDailyReward(), "");
    Store().SetString("timeDailyReward", "01/02/2025 03:04:05");
    EXPECT_EQ(UserData::TimeDailyReward(), "01/02/2025 03:04:05");
}

TEST_F(UserDataTest, FlagsAreTrueOnlyForOneAndAreWrittenAsOneOrZero) {
    // Only exactly 1 is true. This flag defaults to on, so a stored 0 must also be told apart from
    // a missing key.
    for (const int stored : {0, 2, -1, 1}) {
        Store().SetInt("isMusic", stored);
        EXPECT_EQ(UserData::IsMusic(), stored == 1) << stored;
    }
    UserData::SetIsOpenWatering(true);
    EXPECT_EQ(Store().GetInt("isOpenWartering", -1), 1);
    UserData::SetIsSound(false);
    EXPECT_EQ(Store().GetInt("isSound", -1), 0);
    UserData::SetTimeDailyReward("12/20/2024 09:05:00");
    EXPECT_EQ(Store().GetString("timeDailyReward"), "12/20/2024 09:05:00");
}

TEST_F(UserDataTest, UniqueKeysAndItemUnlocks) {
    EXPECT_FALSE(UserData::CheckUniqueKey("cakeSmall"));
    UserData::SetUniqueKey("cakeSmall");
    EXPECT_TRUE(UserData::CheckUniqueKey("cakeSmall"));
    // Differs from the stored key only in its first letter, so the lookup must respect case.
    EXPECT_FALSE(UserData::CheckUniqueKey("CakeSmall"));
    // The key exists but holds 2: being stored is not enough, the value has to be 1.
    Store().SetInt("IsFirstOpen", 2);
    EXPECT_FALSE(UserData::CheckUniqueKey(Configs::IS_FIST_OPEN));

    EXPECT_FALSE(UserData::CheckUnlock("Hat_12"));
    UserData::SetUnlock("Hat_12");
    // An item's unlock is stored under its bare name, with no prefix.
    EXPECT_EQ(Store().GetInt("Hat_12"), 1);
    EXPECT_TRUE(UserData::CheckUnlock("Hat_12"));
}

TEST_F(UserDataTest, ColourUnlockKeyIsPrefixToolAndId) {
    UserData userData;
    userData.SaveUnlockColor(Configs::TypeTool::Roller, 5);
    EXPECT_EQ(Store().GetInt("Unlock_ColorRoller5", -1), 1);
    EXPECT_TRUE(userData.CheckUnLockColor(Configs::TypeTool::Roller, 5));
    EXPECT_FALSE(userData.CheckUnLockColor(Configs::TypeTool::Spray, 5));
    // Ids 15 and 51 contain the digit 5, so only a match on the whole key gives the right answer.
    EXPECT_FALSE(userData.CheckUnLockColor(Configs::TypeTool::Roller, 15));
    EXPECT_FALSE(userData.CheckUnLockColor(Configs::TypeTool::Roller, 51));
    EXPECT_EQ(UserData::ListInDexAdsColor, (std::vector<std::int32_t>{3, 5, 8, 14, 17, 19}));
}

TEST_F(UserDataTest, UnlockListsOfTwoCataloguesStayApart) {
    UserData userData;
    userData.SaveUnlockData("Clothes", 7);
    userData.SaveUnlockData("Clothes", 12);
    // New ids are added at the end of the list, and the text is compact JSON. The copy kept here
    // shows below that saving Hair leaves it untouched.
    const std::string clothes = Store().GetString("Unlock_Clothes");
    EXPECT_EQ(clothes, "{\"Data\":[7,12]}");

    userData.SaveUnlockData("Hair", 3);
    EXPECT_EQ(Store().GetString("Unlock_Clothes"), clothes);
    EXPECT_EQ(Store().GetString("Unlock_Hair"), "{\"Data\":[3]}");

    EXPECT_TRUE(userData.CheckUnlockData("Clothes", 7));
    // Each id is also looked up in the other catalogue, and Hat was never saved at all, so a list
    // shared between names would show up.
    EXPECT_FALSE(userData.CheckUnlockData("Clothes", 3));
    EXPECT_TRUE(userData.CheckUnlockData("Hair", 3));
    EXPECT_FALSE(userData.CheckUnlockData("Hair", 12));
    EXPECT_FALSE(userData.CheckUnlockData("Hat", 7));

    // And after a restart, read back from disk.
    ASSERT_TRUE(UserData::Flush());
    Restart();
    // A new object has no lists loaded yet, so its answers come from what the restart read back.
    UserData again;
    EXPECT_TRUE(again.CheckUnlockData("Clothes", 12));
    EXPECT_TRUE(again.CheckUnlockData("Hair", 3));
    EXPECT_FALSE(again.CheckUnlockData("Hair", 7));
}

TEST_F(UserDataTest, StoredListChangedBehindTheCacheIsReadAgain) {
    UserData userData;
    // This first check may leave an empty list in the object's cache. The store is then changed
    // directly, without UserData hearing of it, so the following checks pass only if the stored
    // text is consulted again, after a write and after a delete.
    EXPECT_FALSE(userData.CheckUnlockData("Hat", 4));
    Store().SetString("Unlock_Hat", "{\"Data\":[4]}");
    EXPECT_TRUE(userData.CheckUnlockData("Hat", 4));
    Store().DeleteKey("Unlock_Hat");
    EXPECT_FALSE(userData.CheckUnlockData("Hat", 4));
}

TEST_F(UserDataTest, MalformedUnlockListReadsEmptyAndStaysUntilTheNextUnlock) {
    // Broken JSON, then valid JSON of the wrong shape: a bare array, or Data as a number or an
    // object, or a lone string. The first and third texts contain 1 and 2, so the checks below
    // also show that no ids are salvaged from them.
    const std::vector<std::string> malformed = {
        "{\"Data\":[1,2", "not json at all", "[1,2,3]", "{\"Data\":5}", "{\"Data\":{\"a\":1}}", "\"text\"",
    };
    for (const std::string& text : malformed) {
        SCOPED_TRACE(text);
        Store().SetString("Unlock_Clothes", text);
        UserData userData;
        EXPECT_FALSE(userData.CheckUnlockData("Clothes", 1));
        EXPECT_FALSE(userData.CheckUnlockData("Clothes", 2));
        // Looking something up must not rewrite the text, even when it cannot be read.
        EXPECT_EQ(Store().GetString("Unlock_Clothes"), text);

        // Saving replaces the unreadable text with a list that holds just the new id.
        userData.SaveUnlockData("Clothes", 9);
        EXPECT_EQ(Store().GetString("Unlock_Clothes"), "{\"Data\":[9]}");
        EXPECT_TRUE(userData.CheckUnlockData("Clothes", 9));
    }
}

TEST_F(UserDataTest, UnlockListKeepsTheIdsItCanRead) {
    // Entries that are not whole numbers in int range are dropped one by one and the rest kept.
    // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, and 1.5 must not turn into 1 or
    // 2. Negative ids are kept.
    const std::vector<std::pair<std::string, std::vector<int>>> cases = {
        {"{}", {}},
        {"", {}},
        {"{ }", {}},
        {"{\"Other\":[1]}", {}},
        {"{\"Data\":[]}", {}},
        {"{\"Data\":[4,\"x\",6,1.5,null,8]}", {4, 6, 8}},
        {"{\"Data\":[4294967297,5]}", {5}},
        {"{\"Data\":[-3]}", {-3}},
    };
    for (const auto& [text, ids] : cases) {
        SCOPED_TRACE(text);
        Store().SetString("Unlock_Hair", text);
        UserData userData;
        // The range takes in every expected id and the ones next to them, including 1 and 2, so a
        // wrapped or rounded entry would be caught.
        for (int id = -3; id <= 9; ++id) {
            const bool expected = std::find(ids.begin(), ids.end(), id) != ids.end();
            EXPECT_EQ(userData.CheckUnlockData("Hair", id), expected) << id;
        }
        EXPECT_EQ(Store().GetString("Unlock_Hair"), text);
    }
}
