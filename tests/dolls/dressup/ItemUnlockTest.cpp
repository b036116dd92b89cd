/*
 * Checks how an item's lock kind and the stored settings together decide whether it is locked. Ads
 * unlocks are kept as one id list per catalogue, under a key such as Unlock_Clothes, while a bonus
 * item is opened by an integer under its own record name. The cases write through SaveUnlockData
 * or straight into engine::Settings and then ask IsLocked again.
 */
#include <gtest/gtest.h>

#include "dolls/dressup/DressUpFixture.h"
#include "dolls/dressup/ItemUnlock.h"

namespace {

class ItemUnlockTest : public DressUpFixture {};

TEST_F(ItemUnlockTest, EachLockKindIsLockedUntilItsOwnKindOfUnlock) {
    struct Case { const char* item; bool lockedAtFirst; } cases[] = {
        {"Clothes_07", false},  // NONE
        {"Clothes_08", true},   // ADS
        {"Clothes_09", true},   // BONUS
        {"Clothes_11", false},  // unknown stored value 7
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemUnlock::IsLocked(*Item(std::string("Data/ItemData/Clothes#") + c.item)), c.lockedAtFirst) << c.item;
}

TEST_F(ItemUnlockTest, AnAdsUnlockIsStoredInTheCatalogueListAndSurvivesARestart) {
    ItemSOPtr dress = Item("Data/ItemData/Clothes#Clothes_08");
    ItemSOPtr other = Item("Data/ItemData/Clothes#Clothes_12");
    ItemSOPtr hat = Item("Data/ItemData/Hat#Hat_03");  // same id list, other catalogue
    ItemUnlock::SaveUnlockData(*dress);
    ItemUnlock::SaveUnlockData(*dress);  // a second unlock does not list the id twice
    EXPECT_EQ(engine::Settings::Instance().GetString("Unlock_Clothes"), "{\"Data\":[8]}");
    EXPECT_FALSE(engine::Settings::Instance().HasKey("Unlock_Hat"));
    EXPECT_FALSE(ItemUnlock::IsLocked(*dress));
    // Id 12 shares the Unlock_Clothes list with id 8, so the list's existence is not enough: the
    // id itself must be in it.
    EXPECT_TRUE(ItemUnlock::IsLocked(*other));
    EXPECT_TRUE(ItemUnlock::IsLocked(*hat));
    Restart();
    EXPECT_FALSE(ItemUnlock::IsLocked(*dress));
    EXPECT_TRUE(ItemUnlock::CheckUnlockData(*dress));
    EXPECT_TRUE(ItemUnlock::IsLocked(*other));
}

TEST_F(ItemUnlockTest, ABonusItemIsUnlockedByTheIntegerOneUnderItsRecordName) {
    ItemSOPtr bonus = Item("Data/ItemData/Clothes#Clothes_09");
    // The key exists now, but only the value 1 opens the item.
    engine::Settings::Instance().SetInt("Clothes_09", 2);
    EXPECT_TRUE(ItemUnlock::IsLocked(*bonus));
    engine::Settings::Instance().SetInt("Clothes_09", 1);
    EXPECT_FALSE(ItemUnlock::IsLocked(*bonus));
    // An ads unlock of the same id does not open a bonus item.
    engine::Settings::Instance().SetInt("Clothes_09", 0);
    // The integer is back at 0, so nothing but this save could open the item.
    ItemUnlock::SaveUnlockData(*bonus);
    EXPECT_TRUE(ItemUnlock::IsLocked(*bonus));
}

TEST_F(ItemUnlockTest, AMalformedStoredListReadsAsLockedAndIsKeptUntilTheNextUnlock) {
    engine::Settings::Instance().SetString("Unlock_Clothes", "[oops");
    ItemSOPtr dress = Item("Data/ItemData/Clothes#Clothes_08");
    EXPECT_TRUE(ItemUnlock::IsLocked(*dress));
    EXPECT_EQ(engine::Settings::Instance().GetString("Unlock_Clothes"), "[oops");
    // The unreadable text does not block the save: afterwards id 8 can be found in the stored
    // value.
    ItemUnlock::SaveUnlockData(*dress);
    EXPECT_FALSE(ItemUnlock::IsLocked(*dress));
}

}  // namespace
