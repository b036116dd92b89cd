#pragma once
#include <string>

// The stored stock of one kind of dispensed food (dough, ice cream, candy): a slot key per
// food item ("flour" + slot, ...) that holds 1 while that item is out in the room, and a
// count of the items out. The count stays within 0..Limit whatever the stored value was
// (a hand-edited or torn settings file reads as the nearest bound), and every change is
// keyed by the food item's own slot, so the item dispensed and the item eaten are the same.
class FoodStock {
public:
    static constexpr int SLOTS = 5;

    static const FoodStock& Flour();
    static const FoodStock& IceCream();
    static const FoodStock& Candy();

    FoodStock(const char* slotPrefix, const char* countKey, int limit, const char* limitMessage)
        : _slotPrefix(slotPrefix), _countKey(countKey), _limit(limit), _limitMessage(limitMessage) {}

    int Count() const;
    int Limit() const { return _limit; }
    bool IsFull() const { return Count() >= _limit; }
    const char* LimitMessage() const { return _limitMessage; }
    // Whether the item of `slot` is out (its key reads 1). Slots outside 0..SLOTS-1 never are.
    bool IsOut(int slot) const;
    // The item of `slot` came out: its key 1, the count one up (at most Limit).
    void Dispensed(int slot) const;
    // The item of `slot` was eaten: its key 0, the count one down (at least 0).
    void Eaten(int slot) const;
    static bool ValidSlot(int slot) { return slot >= 0 && slot < SLOTS; }

private:
    std::string SlotKey(int slot) const { return _slotPrefix + std::to_string(slot); }
    void SetCount(int value) const;

    std::string _slotPrefix;
    const char* _countKey;
    int _limit;
    const char* _limitMessage;
};
