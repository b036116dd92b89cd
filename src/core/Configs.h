/*
 * Gathers the strings under which progress and settings are stored, along with shared limits and
 * enumerations, in a class that holds no state. Some strings are complete keys, while others are
 * prefixes that the builder functions at the end extend with a name or number. The enumerators
 * have explicit values, so they can be cast to and from plain ints. A new wearable slot or tool
 * also needs a case in GetWearableLayout or TypeToolName, or it gets the fallback there.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

// The stored-key vocabulary, a few numeric constants and the game's enumerations.
// Every key is stored exactly as spelled here, letter case and old misspellings included:
// changing one letter loses the player's progress.
class Configs {
public:
    // Fixed keys.
    static constexpr const char* IS_FIST_OPEN = "IsFirstOpen";
    // A prefix, completed by UnlockListKey with a catalogue name.
    static constexpr const char* PREFIX_DATA_UNLOCK = "Unlock_";
    // Begins with the prefix above, so a catalogue name that starts with "Color" would produce
    // keys inside this family.
    static constexpr const char* PREFIX_DATA_UNLOCK_Color = "Unlock_Color";
    static constexpr const char* CURRENT_AOA = "currentAOA";

    static constexpr const char* IS_MUSIC = "isMusic";
    static constexpr const char* IS_SOUND = "isSound";
    static constexpr const char* IS_VIBRATE = "isVibrate";
    static constexpr const char* COMPLETED_LEVEL = "completedLevel";
    static constexpr const char* INDEX_DRAW_DRESS = "index_draw_dress";
    static constexpr const char* DRESS_DRAW_NUMBERS = "dress_draw_numbers";
    // Has no underscore before "DressUp", unlike the two keys that follow, so the text cannot be
    // worked out from its neighbours.
    static constexpr const char* FIRST_TIME_DRESSUP = "first_timeDressUp";
    static constexpr const char* FIRST_TIME_DRAW = "first_time_draw";
    static constexpr const char* FIRST_TIME_CHOSE_TOWER = "first_time_tower";
    static constexpr const char* Firebase_log_Dress_up = "firebase_dress_up";
    static constexpr const char* Firebase_log_draw = "firebase_draw";
    // These six are complete keys, each spelled out; no builder below assembles them from a
    // number.
    static constexpr const char* Firebase_move_item1 = "firebase_moveItem1";
    static constexpr const char* Firebase_move_item2 = "firebase_moveItem2";
    static constexpr const char* Firebase_move_item3 = "firebase_moveItem3";
    static constexpr const char* Firebase_move_item4 = "firebase_moveItem4";
    static constexpr const char* Firebase_move_item5 = "firebase_moveItem5";
    static constexpr const char* Firebase_move_item6 = "firebase_moveItem6";
    static constexpr const char* Firebase_DressUp_Clothes_Custom = "Dress_Custom";
    static constexpr const char* Is_Dress_Up = "IsDressUp";
    static constexpr const char* Tus_Scoll_Hand = "Tus_Scroll_Hand";
    static constexpr const char* IsShowRating = "showRating";
    static constexpr const char* IsClickCloset = "clickCloset";
    // These three counter keys are separate from the per-slot keys built from ICECREAM, FLOUR and
    // CANDY.
    static constexpr const char* CountIceCream = "countIceCream";
    static constexpr const char* CountFlour = "countFlour";
    static constexpr const char* CountCandy = "countCandy";
    static constexpr const char* CountClickCastle = "countclickCastle";
    static constexpr const char* FisrtClickDoll = "fisrtClickDoll";
    // A prefix: ClickGiftKey adds "RoomID", the room, an underscore and the gift.
    static constexpr const char* CLICK_GIFT = "click_Gift";
    // A prefix for one key per castle, so castle 7 is stored under "first_Click_Castle7".
    static constexpr const char* FIRST_CLICK_CASLTE = "first_Click_Castle";
    static constexpr const char* IS_SHOW_HALF_CASTLE = "is_showHalfCastle";
    static constexpr const char* IS_SHOW_FULL_CASTLE = "is_showFullCastle";
    // Also a prefix per castle; its text has no "first", although the constant's name does.
    static constexpr const char* AFTER_FIRST_CLICK_CASTLE = "after_click_castle";
    static constexpr const char* IS_OPEN_CASTLE_07 = "isOpenCastle07";
    static constexpr const char* IS_OPEN_PIANO = "isOpenPiano";
    // The constant says click but the stored text says open, so look for the text when tracing
    // saved data.
    static constexpr const char* IS_CLICK_PANTING = "isOpenPanting";
    static constexpr const char* IS_OPEN_WARTERING = "isOpenWartering";
    static constexpr const char* DAILY_REWARD_COUNT = "dailyRewardCount";
    static constexpr const char* TIME_DAILY_REWARD = "timeDailyReward";
    // This and the next two are prefixes for numbered slots. Only "Candy" starts with a capital,
    // and changing that would point to different keys.
    static constexpr const char* ICECREAM = "ice";
    static constexpr const char* FLOUR = "flour";
    static constexpr const char* CANDY = "Candy";
    static constexpr const char* NIGHT_OR_DAY = "nightOrDay";
    static constexpr const char* OPEN_EGG = "open_egg";
    static constexpr const char* OPEN_Gift = "open_gift";
    static constexpr const char* OPEN_CHEST_03 = "openChest03";
    static constexpr const char* OPEN_CHEST_04 = "openChest04";
    static constexpr const char* OPEN_BUBBLE = "openBubble";
    static constexpr const char* COUNT_DOLL_DRESSUP = "countDollDressUp";
    static constexpr const char* COUNT_ITEM_UNLOCK = "countItemUnLock";
    static constexpr const char* CAKE_SMALL = "cakeSmall";

    // Reserved keys: they have properties in UserData but no behaviour reads them.
    static constexpr const char* IS_RATING = "isRating";
    static constexpr const char* IS_RATED = "isRated";
    static constexpr const char* LANGUAGE_ID = "languageId";
    static constexpr const char* IS_SHOW_TUT = "isShowTut";
    static constexpr const char* RATING_COUNT = "ratingCount";
    static constexpr const char* COMPLETED_LEVEL_ACHIVED = "completedLevelAchived";
    static constexpr const char* INTER_DISPLAY_TIME = "interDisplayTime";
    static constexpr const char* IS_SHOW_DAILY_REWARD = "isShowDailyReward";
    static constexpr const char* SHOW_NEXT_CASTLE = "showNextCastle";
    // Name and stored text share no word here: the value is kept under "Times_DressUp".
    static constexpr const char* Rating = "Times_DressUp";
    static constexpr const char* FIRST_COLLAP_AD = "firstCollapAd";

    // Numeric statics.
    static constexpr int TIME_COUNTDOWN_BREAK = 3;
    static constexpr int MAX_FLOUR = 5;
    static constexpr int MAX_CREAM = 5;
    static constexpr int MAX_CANDY = 5;

    // A scoped enum does not convert to bool or int by itself, so a stored 0 or 1 needs a cast. A
    // header that defines FALSE and TRUE as macros, as windows.h does, breaks this line if
    // included first.
    enum class BOOLEAN : int { FALSE = 0, TRUE = 1 };
    // Each ROOM value equals the number in its name, so inserting an entry before them would break
    // that match.
    enum class MUSIC_TYPE : int { HOME_DRESS_UP = 0, ROOM_1 = 1, ROOM_2 = 2, ROOM_3 = 3 };
    enum class SOUND_TYPE : int {
        CLICK_DOLL = 0,
        DRAG = 1,
        DRESS_UP = 2,
        DRAW = 3,
        ROLLER = 4,
        SPRAY = 5,
        EAT = 6,
        DONE_DRAW = 7,
        BLINK = 8,
        WATER = 9,
        MACHINE_ICE = 10,
        BAKE = 11,
        SPINKLE = 12,
        POP = 13,
        TRAIN = 14,
        EGG_CRACK = 15,
        CAT_1 = 16,
        CAT_2 = 17,
        CARPET = 18,
        CLICK_BATH = 19,
        ON_BATH = 20,
        MACHINE_HAIR = 21,
    };
    enum class DAILY_BONUS_STATE : int { UNAVAILABLE = 0, AVAILABLE = 1, CLAIMED = 2 };
    enum class SETTING_BUTTON : int { MUSIC = 0, SOUND = 1 };
    // ALL_HAND equals the right and left values added, 1 + 2 = 3, but combining them in code needs
    // casts because the enum is scoped.
    enum class TYPE_ANIM_DOLL : int { NONE = 0, RIGHT_HAND = 1, LEFT_HAND = 2, ALL_HAND = 3 };
    enum class TYPE_EMOTION : int { DEFAULT = 0, WOW = 1, WINK = 2, LOVE = 3, SLEEP = 4, CRY = 5, SIT = 6 };
    // Stored colour keys contain the tool's name from TypeToolName, not its number, so renaming
    // the text there would orphan those keys while renumbering here would not.
    enum class TypeTool : int { Spray = 0, Roller = 1, Gun = 2, Erase = 3 };
    enum class TYPE_DOLL : int { FEMALE = 0, MALE = 1, FEMALE1 = 2 };
    // The numbers identify slots and do not give the drawing order: HAIR is 4 with depth 40, while
    // HAIR_BACK is 15 with depth 0.
    enum class WEARABLE_SLOT : int {
        CHEEK = 0,
        EYES = 1,
        EYE_BROW = 2,
        LIP = 3,
        HAIR = 4,
        BODY_UPPER = 5,
        BODY_LOWER = 6,
        LEG = 7,
        SHOE = 8,
        HEAD_FACE = 9,
        EARS = 10,
        NECK = 11,
        FACIAL = 12,
        HAND = 13,
        HAND_LOWER = 14,
        HAIR_BACK = 15,
        HAIR_TANGLE = 16,
    };
    // The values are five apart, so they cannot serve as consecutive array indexes.
    enum class LAYER : int { BACK = 0, BODY = 5, FRONT = 10 };
    enum class SOUND_INDEX : int { BUTTON = 0 };
    enum class LANGUAGE_TYPE : int { ENGLISH = 0, VIETNAMESE = 1, CHINESE = 2, RUSSIAN = 3, INDIAN = 4 };
    enum class SLIDE_DIRECTION : int { LEFT_TO_RIGHT = 0, RIGHT_TO_LEFT = 1, DOWN_TO_UP = 2, UP_TO_DOWN = 3 };
    enum class ITEM_DATA_TYPE : int {
        DOLL = 0,
        PET = 1,
        ITEM = 2,
        LIPTICK = 3,
        DYING = 4,
        EATABLE = 5,
        HOLDABLE = 6,
        DRAGABLE = 7,
    };
    // Value 1 is not named, so a loop or table over 0 to 3 has to allow for the gap.
    enum class LOCK_TYPE : int { NONE = 0, ADS = 2, BONUS = 3 };

    // The slots a bare doll shows.
    static constexpr std::array<WEARABLE_SLOT, 6> DEFAULT_SLOT = {
        WEARABLE_SLOT::EYES,       WEARABLE_SLOT::LIP,        WEARABLE_SLOT::HAIR,
        WEARABLE_SLOT::BODY_UPPER, WEARABLE_SLOT::BODY_LOWER, WEARABLE_SLOT::SHOE,
    };

    // Drawing depth of a wearable slot; any value outside the enumeration gives 5.
    static int GetWearableLayout(int slot);
    // Spares callers that hold the enum a cast, and forwards to the int version so that both share
    // one table.
    static int GetWearableLayout(WEARABLE_SLOT slot) { return GetWearableLayout(static_cast<int>(slot)); }

    // The value's name as it appears in stored keys ("Spray", "Roller", "Gun", "Erase"); "" for others.
    static std::string_view TypeToolName(TypeTool tool);

    // Full keys of the prefix families.
    static std::string UnlockListKey(std::string_view catalogName);          // "Unlock_" + name
    // The id follows the tool name directly; each name ends in a letter, so the two parts stay
    // distinct.
    static std::string UnlockColorKey(TypeTool tool, int colorId);           // "Unlock_Color" + tool + id
    static std::string ClickGiftKey(int roomIndex, int giftId);              // "click_GiftRoomID" + room + "_" + gift
    // This family and the next differ only in their prefix, so one castle id gives two independent
    // keys.
    static std::string FirstClickCastleKey(int castleId);                    // "first_Click_Castle" + id
    static std::string AfterFirstClickCastleKey(int castleId);               // "after_click_castle" + id
    // The slot is not compared with MAX_CREAM: 4 gives "ice4", and an out-of-range 9 still gives
    // "ice9". The flour and candy builders work the same way.
    static std::string IceCreamSlotKey(int slot);                            // "ice" + slot
    static std::string FlourSlotKey(int slot);                               // "flour" + slot
    static std::string CandySlotKey(int slot);                               // "Candy" + slot
};
