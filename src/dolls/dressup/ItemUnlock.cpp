/*
 * Answers whether an item is locked by sending ADS items to the catalogue's id list and BONUS
 * items to a key of their own, both kept by UserData.
 */
#include "dolls/dressup/ItemUnlock.h"

#include "core/UserData.h"

namespace {
// The player's unlock lists; its cache re-reads a list whenever the stored text changed.
UserData& Player() {
    // Created on first use and then shared by the calls that read or write the id lists.
    static UserData player;
    return player;
}
}  // namespace

bool ItemUnlock::CheckUnlockData(const ItemSO& item) {
    return item.Catalog() && Player().CheckUnlockData(item.Catalog()->Name(), item.ItemID());
}

void ItemUnlock::SaveUnlockData(const ItemSO& item) {
    // Returning when the id is already listed keeps duplicates out.
    if (!item.Catalog() || CheckUnlockData(item)) return;
    Player().SaveUnlockData(item.Catalog()->Name(), item.ItemID());
}

bool ItemUnlock::CheckBonusUnlock(const ItemSO& item) {
    return UserData::CheckUnlock(item.Name());
}

bool ItemUnlock::IsLocked(const ItemSO& item) {
    switch (item.LockType()) {
        case ItemSO::LOCK_TYPE::ADS: return !CheckUnlockData(item);
        case ItemSO::LOCK_TYPE::BONUS: return !CheckBonusUnlock(item);
        case ItemSO::LOCK_TYPE::NONE: return false;
    }
    // Reached only by a value outside the enum, which counts as unlocked.
    return false;
}
