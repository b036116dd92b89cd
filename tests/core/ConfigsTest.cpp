/*
 * Pins the numbers and key texts of the game's constants to literal values. Room files, settings
 * and content lists depend on them, so a renumbered enum or a respelled key should fail here
 * before it loses a player's data. The tests call plain functions and read constants, share no
 * state and can run in any order. Changing an expected value here means that data already stored
 * under the old one is no longer found or is read as something else.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Configs.h"
#include "core/Const.h"

TEST(Configs, WearableLayoutTableAndOutOfRange) {
    // Slots 0 to 16 have their own depths. Anything outside, on either side, falls back to 5, a
    // depth no slot in the range uses, so a fallback cannot pass for a real entry. The smallest
    // int is written as a subtraction because its digits alone do not fit an int.
    const std::vector<std::pair<int, int>> depths = {
        {0, 34},  {1, 36},  {2, 45},  {3, 35},  {4, 40},  {5, 20},  {6, 16},  {7, 10},  {8, 15},
        {9, 50},  {10, 45}, {11, 25}, {12, 35}, {13, 25}, {14, 0},  {15, 0},  {16, 45},
        {17, 5},  {-1, 5},  {100, 5}, {-2147483647 - 1, 5},
    };
    for (const auto& [slot, depth] : depths) {
        EXPECT_EQ(Configs::GetWearableLayout(slot), depth) << slot;
    }
    // The enum can be passed directly as well as its number. Only slot 9 has depth 50 in the table
    // above.
    EXPECT_EQ(Configs::GetWearableLayout(Configs::WEARABLE_SLOT::HEAD_FACE), 50);
}

TEST(Configs, DefaultSlotsInOrder) {
    std::vector<int> numbers;
    for (const Configs::WEARABLE_SLOT slot : Configs::DEFAULT_SLOT) {
        numbers.push_back(static_cast<int>(slot));
    }
    // Comparing whole vectors checks order and length too, so an added or swapped slot fails.
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 4, 5, 6, 8}));
}

TEST(Configs, PrefixKeysJoinWithNothingBetween) {
    // Separators come only from the key's own text: the gift key puts an underscore between its
    // two numbers, while tool name and id simply run together, as in Roller and 5.
    EXPECT_EQ(Configs::ClickGiftKey(4, 2), "click_GiftRoomID4_2");
    EXPECT_EQ(Configs::IceCreamSlotKey(0), "ice0");
    EXPECT_EQ(Configs::FlourSlotKey(4), "flour4");
    EXPECT_EQ(Configs::CandySlotKey(1), "Candy1");
    EXPECT_EQ(Configs::FirstClickCastleKey(7), "first_Click_Castle7");
    EXPECT_EQ(Configs::AfterFirstClickCastleKey(3), "after_click_castle3");
    EXPECT_EQ(Configs::UnlockListKey("Clothes"), "Unlock_Clothes");
    EXPECT_EQ(Configs::UnlockColorKey(Configs::TypeTool::Roller, 5), "Unlock_ColorRoller5");
    EXPECT_EQ(Configs::UnlockColorKey(Configs::TypeTool::Erase, 19), "Unlock_ColorErase19");
}

TEST(Configs, ToolNamesAreTheKeyText) {
    const std::vector<std::pair<Configs::TypeTool, std::string>> names = {
        {Configs::TypeTool::Spray, "Spray"},
        {Configs::TypeTool::Roller, "Roller"},
        {Configs::TypeTool::Gun, "Gun"},
        {Configs::TypeTool::Erase, "Erase"},
    };
    // The position in the table is checked against the enum's value, so the rows must stay in enum
    // order.
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(Configs::TypeToolName(names[i].first), names[i].second);
        EXPECT_EQ(static_cast<std::size_t>(names[i].first), i);
    }
    // A value that is no tool gives an empty name.
    EXPECT_EQ(Configs::TypeToolName(static_cast<Configs::TypeTool>(9)), "");
}

TEST(Configs, ValuesThatAreStoredOrIndexed) {
    // Stored in room files and settings, or indexing content lists: the numbers must not move.
    EXPECT_EQ(static_cast<int>(Configs::TYPE_EMOTION::SIT), 6);
    EXPECT_EQ(static_cast<int>(Configs::ITEM_DATA_TYPE::DRAGABLE), 7);
    EXPECT_EQ(static_cast<int>(Configs::TYPE_ANIM_DOLL::ALL_HAND), 3);
    EXPECT_EQ(static_cast<int>(Configs::SOUND_TYPE::DRAG), 1);
    EXPECT_EQ(static_cast<int>(Configs::SOUND_TYPE::MACHINE_HAIR), 21);
    EXPECT_EQ(static_cast<int>(Configs::LOCK_TYPE::ADS), 2);
    EXPECT_EQ(static_cast<int>(Configs::LOCK_TYPE::BONUS), 3);
    EXPECT_EQ(static_cast<int>(Configs::LAYER::FRONT), 10);
    EXPECT_EQ(static_cast<int>(Configs::SLIDE_DIRECTION::UP_TO_DOWN), 3);
    EXPECT_EQ(static_cast<int>(Configs::TypeTool::Erase), 3);
    // Five matches the flour slots, whose keys are numbered 0 to 4.
    EXPECT_EQ(Configs::MAX_FLOUR, 5);
    EXPECT_EQ(Configs::TIME_COUNTDOWN_BREAK, 3);
    EXPECT_EQ(Const::MIN_ID_DRESS_CUSTOM, 35);
    EXPECT_EQ(Const::MAX_ID_DRESS, 48);
    EXPECT_EQ(Const::MAX_ID_DRESS_CUSTOM, 100);
}

TEST(Configs, OddSpellingsAreKept) {
    // These are C strings, so STREQ compares their characters and not their addresses. Constant
    // and text can differ, as with Rating and Times_DressUp, so the key cannot be told from the
    // constant's name.
    EXPECT_STREQ(Configs::CANDY, "Candy");
    EXPECT_STREQ(Configs::ICECREAM, "ice");
    EXPECT_STREQ(Configs::FLOUR, "flour");
    EXPECT_STREQ(Configs::CountClickCastle, "countclickCastle");
    EXPECT_STREQ(Configs::FisrtClickDoll, "fisrtClickDoll");
    EXPECT_STREQ(Configs::IS_OPEN_WARTERING, "isOpenWartering");
    EXPECT_STREQ(Configs::IS_CLICK_PANTING, "isOpenPanting");
    EXPECT_STREQ(Configs::COMPLETED_LEVEL_ACHIVED, "completedLevelAchived");
    EXPECT_STREQ(Configs::IS_FIST_OPEN, "IsFirstOpen");
    EXPECT_STREQ(Configs::Tus_Scoll_Hand, "Tus_Scroll_Hand");
    EXPECT_STREQ(Configs::Rating, "Times_DressUp");
    EXPECT_STREQ(Configs::FIRST_COLLAP_AD, "firstCollapAd");
    EXPECT_STREQ(Configs::CAKE_SMALL, "cakeSmall");
    EXPECT_STREQ(Configs::PREFIX_DATA_UNLOCK_Color, "Unlock_Color");
}
