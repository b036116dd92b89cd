/*
 * Keeps player progress in the shared settings store, where a plain property is one key with a
 * fallback for when it is absent. Building an instance fills in missing stock keys. Unlock lists
 * work differently: a check or a save first brings the catalogue's JSON list into the instance's
 * cache, then searches it, or appends to it and writes the whole list back. The cache holds one
 * catalogue at a time and is reused only while its source text equals the stored text. Setters
 * change the store, and Flush asks it to save.
 */
#include "core/UserData.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/UnlockData.h"
#include "engine/store/Settings.h"

// This vector is built during static initialization, so static initializers in other source files
// must not rely on it being filled yet.
const std::vector<std::int32_t> UserData::ListInDexAdsColor = {3, 5, 8, 14, 17, 19};

// The one way to the settings in this class. Keeping the call here lets the header get by with a
// forward declaration of the settings type.
engine::Settings& UserData::Store() {
    return engine::Settings::Instance();
}

// Building an instance can write to the shared store. Static getters used before that see their
// own fallbacks on a fresh store, so CountFlour gives 0 where it gives 3 after seeding.
UserData::UserData() {
    SeedStartValues();
}

void UserData::SeedStartValues() {
    engine::Settings& store = Store();
    // The total must exist before the slot loop, which subtracts from it. On a fresh store it
    // starts at 5, and empty slots 3 and 4 take one each: 5, 4, 3. With the order reversed, the
    // loop would clamp a missing total to 0 and this check would then leave it there.
    if (!store.HasKey(Configs::CountFlour)) {
        store.SetInt(Configs::CountFlour, Configs::MAX_FLOUR);
    }
    for (int k = 0; k < Configs::MAX_FLOUR; ++k) {
        const std::string key = Configs::FlourSlotKey(k);
        // A slot that already has a value is left alone together with the total, so a second start
        // does not subtract for slots 3 and 4 again.
        if (store.HasKey(key)) {
            continue;
        }
        if (k == 3 || k == 4) {
            store.SetInt(key, 0);
            // A stock count never goes below zero, even if only some keys survived.
            store.SetInt(Configs::CountFlour, std::max(0, store.GetInt(Configs::CountFlour, 0) - 1));
        } else {
            store.SetInt(key, 1);
        }
    }
    // Ice cream and candy need no total written here: their slots start empty, and their count
    // getters already fall back to 0.
    for (int k = 0; k < Configs::MAX_CREAM; ++k) {
        const std::string key = Configs::IceCreamSlotKey(k);
        if (!store.HasKey(key)) {
            store.SetInt(key, 0);
        }
    }
    for (int k = 0; k < Configs::MAX_CANDY; ++k) {
        const std::string key = Configs::CandySlotKey(k);
        if (!store.HasKey(key)) {
            store.SetInt(key, 0);
        }
    }
}

// Passes on the result of the save, so the caller can tell whether it succeeded.
bool UserData::Flush() {
    return Store().Save();
}

// The fallback of 1 makes music, and likewise sound and vibration below, read as on until a value
// is stored. Turning one off stores an explicit 0, which differs from a missing key.
bool UserData::IsMusic() { return Store().GetInt(Configs::IS_MUSIC, 1) == 1; }
void UserData::SetIsMusic(bool value) { Store().SetInt(Configs::IS_MUSIC, value ? 1 : 0); }

bool UserData::IsSound() { return Store().GetInt(Configs::IS_SOUND, 1) == 1; }
void UserData::SetIsSound(bool value) { Store().SetInt(Configs::IS_SOUND, value ? 1 : 0); }

bool UserData::IsVibrate() { return Store().GetInt(Configs::IS_VIBRATE, 1) == 1; }
void UserData::SetIsVibrate(bool value) { Store().SetInt(Configs::IS_VIBRATE, value ? 1 : 0); }

// A fresh store reads as 1, the same as a stored 1, so this getter cannot tell whether a level was
// ever recorded.
int UserData::CompletedLevel() { return Store().GetInt(Configs::COMPLETED_LEVEL, 1); }
void UserData::SetCompletedLevel(int value) { Store().SetInt(Configs::COMPLETED_LEVEL, value); }

// This and the count below share the fallback 35 but use separate keys, so setting one leaves the
// other unchanged.
int UserData::IndexDrawDress() { return Store().GetInt(Configs::INDEX_DRAW_DRESS, 35); }
void UserData::SetIndexDrawDress(int value) { Store().SetInt(Configs::INDEX_DRAW_DRESS, value); }

int UserData::DressDrawCount() { return Store().GetInt(Configs::DRESS_DRAW_NUMBERS, 35); }
void UserData::SetDressDrawCount(int value) { Store().SetInt(Configs::DRESS_DRAW_NUMBERS, value); }

int UserData::FirstTimeDressUp() { return Store().GetInt(Configs::FIRST_TIME_DRESSUP, 0); }
void UserData::SetFirstTimeDressUp(int value) { Store().SetInt(Configs::FIRST_TIME_DRESSUP, value); }

int UserData::FirstTimeDraw() { return Store().GetInt(Configs::FIRST_TIME_DRAW, 0); }
void UserData::SetFirstTimeDraw(int value) { Store().SetInt(Configs::FIRST_TIME_DRAW, value); }

int UserData::FirstTimeTower() { return Store().GetInt(Configs::FIRST_TIME_CHOSE_TOWER, 0); }
void UserData::SetFirstTimeTower(int value) { Store().SetInt(Configs::FIRST_TIME_CHOSE_TOWER, value); }

// The two log values fall back to 1, unlike the move items below, which fall back to 0. A caller
// testing for a first use must compare with the right one.
int UserData::FirebaseLogDressUp() { return Store().GetInt(Configs::Firebase_log_Dress_up, 1); }
void UserData::SetFirebaseLogDressUp(int value) { Store().SetInt(Configs::Firebase_log_Dress_up, value); }

int UserData::FirebaseLogDraw() { return Store().GetInt(Configs::Firebase_log_draw, 1); }
void UserData::SetFirebaseLogDraw(int value) { Store().SetInt(Configs::Firebase_log_draw, value); }

int UserData::FirebaseMoveItem1() { return Store().GetInt(Configs::Firebase_move_item1, 0); }
void UserData::SetFirebaseMoveItem1(int value) { Store().SetInt(Configs::Firebase_move_item1, value); }

int UserData::FirebaseMoveItem2() { return Store().GetInt(Configs::Firebase_move_item2, 0); }
void UserData::SetFirebaseMoveItem2(int value) { Store().SetInt(Configs::Firebase_move_item2, value); }

int UserData::FirebaseMoveItem3() { return Store().GetInt(Configs::Firebase_move_item3, 0); }
void UserData::SetFirebaseMoveItem3(int value) { Store().SetInt(Configs::Firebase_move_item3, value); }

int UserData::FirebaseMoveItem4() { return Store().GetInt(Configs::Firebase_move_item4, 0); }
void UserData::SetFirebaseMoveItem4(int value) { Store().SetInt(Configs::Firebase_move_item4, value); }

int UserData::FirebaseMoveItem5() { return Store().GetInt(Configs::Firebase_move_item5, 0); }
void UserData::SetFirebaseMoveItem5(int value) { Store().SetInt(Configs::Firebase_move_item5, value); }

int UserData::FirebaseMoveItem6() { return Store().GetInt(Configs::Firebase_move_item6, 0); }
void UserData::SetFirebaseMoveItem6(int value) { Store().SetInt(Configs::Firebase_move_item6, value); }

// Despite its name this returns the raw integer, with no comparison to 1, so a stored 2 comes back
// as 2. The same holds for IsShowRating and IsClickCloset.
int UserData::IsDressUp() { return Store().GetInt(Configs::Is_Dress_Up, 0); }
void UserData::SetIsDressUp(int value) { Store().SetInt(Configs::Is_Dress_Up, value); }

int UserData::ScrollHand() { return Store().GetInt(Configs::Tus_Scoll_Hand, 0); }
void UserData::SetScrollHand(int value) { Store().SetInt(Configs::Tus_Scoll_Hand, value); }

int UserData::DressUpCustom() { return Store().GetInt(Configs::Firebase_DressUp_Clothes_Custom, 0); }
void UserData::SetDressUpCustom(int value) { Store().SetInt(Configs::Firebase_DressUp_Clothes_Custom, value); }

int UserData::IsShowRating() { return Store().GetInt(Configs::IsShowRating, 0); }
void UserData::SetIsShowRating(int value) { Store().SetInt(Configs::IsShowRating, value); }

int UserData::IsClickCloset() { return Store().GetInt(Configs::IsClickCloset, 0); }
void UserData::SetIsClickCloset(int value) { Store().SetInt(Configs::IsClickCloset, value); }

int UserData::CountIceCream() { return Store().GetInt(Configs::CountIceCream, 0); }
void UserData::SetCountIceCream(int value) { Store().SetInt(Configs::CountIceCream, value); }

int UserData::CountCandy() { return Store().GetInt(Configs::CountCandy, 0); }
void UserData::SetCountCandy(int value) { Store().SetInt(Configs::CountCandy, value); }

// The fallback of 0 matters only before seeding has run. The total is separate from the slot keys,
// so setting it changes no slot.
int UserData::CountFlour() { return Store().GetInt(Configs::CountFlour, 0); }
void UserData::SetCountFlour(int value) { Store().SetInt(Configs::CountFlour, value); }

int UserData::CountClickCastle() { return Store().GetInt(Configs::CountClickCastle, 0); }
void UserData::SetCountClickCastle(int value) { Store().SetInt(Configs::CountClickCastle, value); }

// From here on, the bool getters with fallback 0 treat a missing key as false, so these flags need
// no seeding.
bool UserData::IsClickDoll() { return Store().GetInt(Configs::FisrtClickDoll, 0) == 1; }
void UserData::SetIsClickDoll(bool value) { Store().SetInt(Configs::FisrtClickDoll, value ? 1 : 0); }

bool UserData::IsShowHalfCastle() { return Store().GetInt(Configs::IS_SHOW_HALF_CASTLE, 0) == 1; }
void UserData::SetIsShowHalfCastle(bool value) { Store().SetInt(Configs::IS_SHOW_HALF_CASTLE, value ? 1 : 0); }

bool UserData::IsShowFullCastle() { return Store().GetInt(Configs::IS_SHOW_FULL_CASTLE, 0) == 1; }
void UserData::SetIsShowFullCastle(bool value) { Store().SetInt(Configs::IS_SHOW_FULL_CASTLE, value ? 1 : 0); }

bool UserData::IsOpenCastle07() { return Store().GetInt(Configs::IS_OPEN_CASTLE_07, 0) == 1; }
void UserData::SetIsOpenCastle07(bool value) { Store().SetInt(Configs::IS_OPEN_CASTLE_07, value ? 1 : 0); }

bool UserData::IsOpenPiano() { return Store().GetInt(Configs::IS_OPEN_PIANO, 0) == 1; }
void UserData::SetIsOpenPiano(bool value) { Store().SetInt(Configs::IS_OPEN_PIANO, value ? 1 : 0); }

bool UserData::IsOpenPanting() { return Store().GetInt(Configs::IS_CLICK_PANTING, 0) == 1; }
void UserData::SetIsOpenPanting(bool value) { Store().SetInt(Configs::IS_CLICK_PANTING, value ? 1 : 0); }

bool UserData::IsOpenWatering() { return Store().GetInt(Configs::IS_OPEN_WARTERING, 0) == 1; }
void UserData::SetIsOpenWatering(bool value) { Store().SetInt(Configs::IS_OPEN_WARTERING, value ? 1 : 0); }

bool UserData::IsOpenEgg() { return Store().GetInt(Configs::OPEN_EGG, 0) == 1; }
void UserData::SetIsOpenEgg(bool value) { Store().SetInt(Configs::OPEN_EGG, value ? 1 : 0); }

bool UserData::IsOpenGift() { return Store().GetInt(Configs::OPEN_Gift, 0) == 1; }
void UserData::SetIsOpenGift(bool value) { Store().SetInt(Configs::OPEN_Gift, value ? 1 : 0); }

bool UserData::IsOpenChest03() { return Store().GetInt(Configs::OPEN_CHEST_03, 0) == 1; }
void UserData::SetIsOpenChest03(bool value) { Store().SetInt(Configs::OPEN_CHEST_03, value ? 1 : 0); }

bool UserData::IsOpenChest04() { return Store().GetInt(Configs::OPEN_CHEST_04, 0) == 1; }
void UserData::SetIsOpenChest04(bool value) { Store().SetInt(Configs::OPEN_CHEST_04, value ? 1 : 0); }

bool UserData::IsOpenBubble() { return Store().GetInt(Configs::OPEN_BUBBLE, 0) == 1; }
void UserData::SetIsOpenBubble(bool value) { Store().SetInt(Configs::OPEN_BUBBLE, value ? 1 : 0); }

bool UserData::IsNight() { return Store().GetInt(Configs::NIGHT_OR_DAY, 0) == 1; }
void UserData::SetIsNight(bool value) { Store().SetInt(Configs::NIGHT_OR_DAY, value ? 1 : 0); }

int UserData::CountDollDressUp() { return Store().GetInt(Configs::COUNT_DOLL_DRESSUP, 0); }
void UserData::SetCountDollDressUp(int value) { Store().SetInt(Configs::COUNT_DOLL_DRESSUP, value); }

int UserData::CountItemUnLock() { return Store().GetInt(Configs::COUNT_ITEM_UNLOCK, 0); }
void UserData::SetCountItemUnLock(int value) { Store().SetInt(Configs::COUNT_ITEM_UNLOCK, value); }

int UserData::CurrentAOA() { return Store().GetInt(Configs::CURRENT_AOA, 0); }
void UserData::SetCurrentAOA(int value) { Store().SetInt(Configs::CURRENT_AOA, value); }

// Empty means no time was stored. The daily bonus check then uses the current time as the last
// claim, which makes both days equal, and the reward is offered only if DailyRewardCount is 0.
std::string UserData::TimeDailyReward() { return Store().GetString(Configs::TIME_DAILY_REWARD, ""); }
void UserData::SetTimeDailyReward(std::string_view value) { Store().SetString(Configs::TIME_DAILY_REWARD, value); }

// Also decides the same-day case of the daily bonus check: with equal days, 0 allows a claim and
// any other value refuses it.
int UserData::DailyRewardCount() { return Store().GetInt(Configs::DAILY_REWARD_COUNT, 0); }
void UserData::SetDailyRewardCount(int value) { Store().SetInt(Configs::DAILY_REWARD_COUNT, value); }

bool UserData::IsRated() { return Store().GetInt(Configs::IS_RATED, 0) == 1; }
void UserData::SetIsRated(bool value) { Store().SetInt(Configs::IS_RATED, value ? 1 : 0); }

bool UserData::IsRating() { return Store().GetInt(Configs::IS_RATING, 0) == 1; }
void UserData::SetIsRating(bool value) { Store().SetInt(Configs::IS_RATING, value ? 1 : 0); }

// Falls back to 1, unlike the flags around it, so it reads true until false is stored.
bool UserData::IsShowTut() { return Store().GetInt(Configs::IS_SHOW_TUT, 1) == 1; }
void UserData::SetIsShowTut(bool value) { Store().SetInt(Configs::IS_SHOW_TUT, value ? 1 : 0); }

int UserData::RatingCount() { return Store().GetInt(Configs::RATING_COUNT, 0); }
void UserData::SetRatingCount(int value) { Store().SetInt(Configs::RATING_COUNT, value); }

int UserData::CompletedLevelAcheved() { return Store().GetInt(Configs::COMPLETED_LEVEL_ACHIVED, 0); }
void UserData::SetCompletedLevelAcheved(int value) { Store().SetInt(Configs::COMPLETED_LEVEL_ACHIVED, value); }

int UserData::InterDisplayTime() { return Store().GetInt(Configs::INTER_DISPLAY_TIME, 0); }
void UserData::SetInterDisplayTime(int value) { Store().SetInt(Configs::INTER_DISPLAY_TIME, value); }

int UserData::LanguageId() { return Store().GetInt(Configs::LANGUAGE_ID, 0); }
void UserData::SetLanguageId(int value) { Store().SetInt(Configs::LANGUAGE_ID, value); }

bool UserData::IsShowDailyReward() { return Store().GetInt(Configs::IS_SHOW_DAILY_REWARD, 0) == 1; }
void UserData::SetIsShowDailyReward(bool value) { Store().SetInt(Configs::IS_SHOW_DAILY_REWARD, value ? 1 : 0); }

bool UserData::ShowNextCastle() { return Store().GetInt(Configs::SHOW_NEXT_CASTLE, 0) == 1; }
void UserData::SetShowNextCastle(bool value) { Store().SetInt(Configs::SHOW_NEXT_CASTLE, value ? 1 : 0); }

// The event name is used as the key without a prefix, so it shares one key space with the
// properties above. A name equal to one of their keys would read that property's value.
bool UserData::CheckUniqueKey(std::string_view eventName) {
    return Store().GetInt(eventName, 0) == 1;
}

// There is no matching clear: once set, the fact holds until something else rewrites the key.
void UserData::SetUniqueKey(std::string_view eventName) {
    Store().SetInt(eventName, 1);
}

// Stores exactly what SetUniqueKey stores, a 1 under the bare name, so an asset name and an event
// name must differ or each would answer for the other.
void UserData::SetUnlock(std::string_view key) {
    Store().SetInt(key, 1);
}

bool UserData::CheckUnlock(std::string_view key) {
    return Store().GetInt(key, 0) == 1;
}

// Afterwards the cache matches the stored text for this catalogue, or is empty if that text is
// missing or unreadable. Going back and forth between two catalogues reloads the list at each
// switch.
void UserData::LoadUnlockList(std::string_view catalogName) {
    const std::string key = Configs::UnlockListKey(catalogName);
    std::string text = Store().GetString(key, "{}");
    // The name alone would miss a rewritten list: with {"Data":[3]} cached and {"Data":[3,7]}
    // stored, the texts differ and the list is read again. On the first call no catalogue is set,
    // so the list is loaded.
    if (_checkingCatalog && *_checkingCatalog == catalogName && text == _cacheSource) {
        return;
    }
    _cacheUnlock.clear();
    // "{}" is two characters long, so a missing key or an empty object skips parsing and gives an
    // empty list. An empty string also passes quietly here, where parsing it would log an error.
    if (text.size() > 2) {
        int skipped = 0;
        if (std::optional<UnlockData> data = UnlockData::FromJson(text, &skipped)) {
            _cacheUnlock = std::move(data->Data);
            if (skipped > 0) {
                spdlog::warn("UserData: '{}' has {} ids that are not numbers; they are ignored", key, skipped);
            }
        } else {
            // Kept as it is in the settings until the next unlock writes a fresh list.
            spdlog::error("UserData: '{}' is not an unlock list, reading it as empty: {}", key, text);
        }
    }
    // Recorded even when parsing failed, so repeated checks of the same damaged text return early
    // and do not log the error each time. The text is moved last because the messages above still
    // print it.
    _checkingCatalog = std::string(catalogName);
    _cacheSource = std::move(text);
}

// Not const, because a lookup may refill the cache. The search is linear and stops at the first
// match, so a repeated id does not change the answer.
bool UserData::CheckUnlockData(std::string_view catalogName, int itemId) {
    LoadUnlockList(catalogName);
    for (const std::int32_t id : _cacheUnlock) {
        if (id == itemId) {
            return true;
        }
    }
    return false;
}

void UserData::SaveUnlockData(std::string_view catalogName, int itemId) {
    // Loading first is required: the cache may hold another catalogue, whose ids would otherwise
    // be written under this one's key.
    LoadUnlockList(catalogName);
    // With 3 stored, adding 7 writes {"Data":[3,7]}. Elements skipped while reading are not in the
    // cache, so this save drops them from the stored text for good.
    _cacheUnlock.push_back(itemId);
    UnlockData data;
    data.Data = _cacheUnlock;
    // Keeping the text just written as the cache source lets the next check of this catalogue
    // match it and skip parsing.
    _cacheSource = data.ToJson();
    Store().SetString(Configs::UnlockListKey(catalogName), _cacheSource);
}

// Each pair of tool and colour has its own integer key, so unlocking colour 8 for one tool leaves
// it locked for the others. No list or cache is involved, which is why the check below can be
// const.
void UserData::SaveUnlockColor(Configs::TypeTool tool, int colorId) {
    Store().SetInt(Configs::UnlockColorKey(tool, colorId), 1);
}

bool UserData::CheckUnLockColor(Configs::TypeTool tool, int colorId) const {
    return Store().GetInt(Configs::UnlockColorKey(tool, colorId), 0) == 1;
}
