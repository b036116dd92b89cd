#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Configs.h"

namespace engine {
class Settings;
}

// The player's progress outside the rooms. Every property reads or writes one key of the
// engine's stored settings (engine::Settings::Instance()), so the properties are static and
// cost one in-memory lookup; only the unlock-list cache belongs to the instance.
// Flags read true exactly when the stored integer is 1 and are written as 1 or 0.
class UserData {
public:
    // Palette colour ids that every paint tool locks behind a rewarded ad.
    static const std::vector<std::int32_t> ListInDexAdsColor;

    // Seeds the food-stock keys on the first start (see SeedStartValues).
    UserData();

    // First start: "countFlour" 3, flour slots 0-2 filled, 3-4 empty, ice and candy slots empty.
    // Keys that already hold a value are never overwritten, so later starts change nothing.
    static void SeedStartValues();

    // Writes the stored settings to disk; the app calls it when it quits.
    static bool Flush();

    // Properties (getter, and setter named Set + property).
    static bool IsMusic();
    static void SetIsMusic(bool value);
    static bool IsSound();
    static void SetIsSound(bool value);
    static bool IsVibrate();
    static void SetIsVibrate(bool value);
    static int CompletedLevel();
    static void SetCompletedLevel(int value);
    static int IndexDrawDress();
    static void SetIndexDrawDress(int value);
    static int DressDrawCount();
    static void SetDressDrawCount(int value);
    static int FirstTimeDressUp();
    static void SetFirstTimeDressUp(int value);
    static int FirstTimeDraw();
    static void SetFirstTimeDraw(int value);
    static int FirstTimeTower();
    static void SetFirstTimeTower(int value);
    static int FirebaseLogDressUp();
    static void SetFirebaseLogDressUp(int value);
    static int FirebaseLogDraw();
    static void SetFirebaseLogDraw(int value);
    static int FirebaseMoveItem1();
    static void SetFirebaseMoveItem1(int value);
    static int FirebaseMoveItem2();
    static void SetFirebaseMoveItem2(int value);
    static int FirebaseMoveItem3();
    static void SetFirebaseMoveItem3(int value);
    static int FirebaseMoveItem4();
    static void SetFirebaseMoveItem4(int value);
    static int FirebaseMoveItem5();
    static void SetFirebaseMoveItem5(int value);
    static int FirebaseMoveItem6();
    static void SetFirebaseMoveItem6(int value);
    static int IsDressUp();
    static void SetIsDressUp(int value);
    static int ScrollHand();
    static void SetScrollHand(int value);
    static int DressUpCustom();
    static void SetDressUpCustom(int value);
    static int IsShowRating();
    static void SetIsShowRating(int value);
    static int IsClickCloset();
    static void SetIsClickCloset(int value);
    static int CountIceCream();
    static void SetCountIceCream(int value);
    static int CountCandy();
    static void SetCountCandy(int value);
    static int CountFlour();
    static void SetCountFlour(int value);
    static int CountClickCastle();
    static void SetCountClickCastle(int value);
    static bool IsClickDoll();
    static void SetIsClickDoll(bool value);
    static bool IsShowHalfCastle();
    static void SetIsShowHalfCastle(bool value);
    static bool IsShowFullCastle();
    static void SetIsShowFullCastle(bool value);
    static bool IsOpenCastle07();
    static void SetIsOpenCastle07(bool value);
    static bool IsOpenPiano();
    static void SetIsOpenPiano(bool value);
    static bool IsOpenPanting();
    static void SetIsOpenPanting(bool value);
    static bool IsOpenWatering();
    static void SetIsOpenWatering(bool value);
    static bool IsOpenEgg();
    static void SetIsOpenEgg(bool value);
    static bool IsOpenGift();
    static void SetIsOpenGift(bool value);
    static bool IsOpenChest03();
    static void SetIsOpenChest03(bool value);
    static bool IsOpenChest04();
    static void SetIsOpenChest04(bool value);
    static bool IsOpenBubble();
    static void SetIsOpenBubble(bool value);
    static bool IsNight();
    static void SetIsNight(bool value);
    static int CountDollDressUp();
    static void SetCountDollDressUp(int value);
    static int CountItemUnLock();
    static void SetCountItemUnLock(int value);
    static int CurrentAOA();
    static void SetCurrentAOA(int value);
    static std::string TimeDailyReward();
    static void SetTimeDailyReward(std::string_view value);
    static int DailyRewardCount();
    static void SetDailyRewardCount(int value);

    // Reserved keys: stored like the rest, read by no behaviour of the game.
    static bool IsRated();
    static void SetIsRated(bool value);
    static bool IsRating();
    static void SetIsRating(bool value);
    static bool IsShowTut();
    static void SetIsShowTut(bool value);
    static int RatingCount();
    static void SetRatingCount(int value);
    static int CompletedLevelAcheved();
    static void SetCompletedLevelAcheved(int value);
    static int InterDisplayTime();
    static void SetInterDisplayTime(int value);
    static int LanguageId();
    static void SetLanguageId(int value);
    static bool IsShowDailyReward();
    static void SetIsShowDailyReward(bool value);
    static bool ShowNextCastle();
    static void SetShowNextCastle(bool value);

    // Once-only facts whose key is passed in ("cakeSmall", "IsFirstOpen").
    static bool CheckUniqueKey(std::string_view eventName);
    static void SetUniqueKey(std::string_view eventName);
    // Items unlocked by the daily reward, stored under the item's asset name.
    static void SetUnlock(std::string_view key);
    static bool CheckUnlock(std::string_view key);

    // Unlock lists of dress-up items, one per catalogue (by the catalogue's asset name),
    // stored as {"Data":[ids]} under "Unlock_" + catalogue name.
    bool CheckUnlockData(std::string_view catalogName, int itemId);
    void SaveUnlockData(std::string_view catalogName, int itemId);

    // Palette colours, stored under "Unlock_Color" + tool name + colour id.
    void SaveUnlockColor(Configs::TypeTool tool, int colorId);
    bool CheckUnLockColor(Configs::TypeTool tool, int colorId) const;

private:
    static engine::Settings& Store();
    // Reads the catalogue's list into the cache unless the cache already holds that text.
    void LoadUnlockList(std::string_view catalogName);

    std::optional<std::string> _checkingCatalog;
    std::vector<std::int32_t> _cacheUnlock;
    // The stored text _cacheUnlock was read from, so a change behind our back is noticed.
    std::string _cacheSource;
};
