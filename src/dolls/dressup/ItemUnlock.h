#pragma once
#include "dolls/dressup/ItemSO.h"

// An item's lock, read from and written to the player's stored state exactly as it is kept:
// ADS unlocks in the catalogue's list "Unlock_" + catalogue object name ({"Data":[ids]}),
// BONUS unlocks as the integer 1 under the item record's object name.
class ItemUnlock {
public:
    // Whether the item's id is in its catalogue's unlock list (false without a catalogue).
    static bool CheckUnlockData(const ItemSO& item);
    // Adds the id to the catalogue's unlock list and stores it; nothing without a catalogue.
    static void SaveUnlockData(const ItemSO& item);
    // Whether the daily reward has unlocked this item.
    static bool CheckBonusUnlock(const ItemSO& item);
    // What a button shows: NONE items are never locked, ADS and BONUS until unlocked.
    static bool IsLocked(const ItemSO& item);
};
