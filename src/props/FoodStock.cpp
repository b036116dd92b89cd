/*
 * Keeps the count and the slot keys of dispensed food in the settings store. The objects hold just
 * key names and limits, which is why their changing methods can be const. Dispensed and Eaten are
 * counterparts that update a slot's key and then the count.
 */
#include "props/FoodStock.h"

#include <algorithm>

#include "core/Configs.h"
#include "engine/store/Settings.h"

namespace {
engine::Settings* Store() { return &engine::Settings::Instance(); }
}  // namespace

const FoodStock& FoodStock::Flour() {
    static const FoodStock stock(Configs::FLOUR, Configs::CountFlour, Configs::MAX_FLOUR, "Max Flour");
    return stock;
}

const FoodStock& FoodStock::IceCream() {
    static const FoodStock stock(Configs::ICECREAM, Configs::CountIceCream, Configs::MAX_CREAM, "Max Ice Cream");
    return stock;
}

const FoodStock& FoodStock::Candy() {
    static const FoodStock stock(Configs::CANDY, Configs::CountCandy, Configs::MAX_CANDY, "Max Candy");
    return stock;
}

int FoodStock::Count() const {
    engine::Settings* store = Store();
    // A missing count reads as 0, and a stored -3 also reads as 0.
    return store ? std::clamp(store->GetInt(_countKey, 0), 0, _limit) : 0;
}

void FoodStock::SetCount(int value) const {
    if (engine::Settings* store = Store()) store->SetInt(_countKey, std::clamp(value, 0, _limit));
}

bool FoodStock::IsOut(int slot) const {
    engine::Settings* store = Store();
    return store && ValidSlot(slot) && store->GetInt(SlotKey(slot), 0) == 1;
}

void FoodStock::Dispensed(int slot) const {
    engine::Settings* store = Store();
    if (!store || !ValidSlot(slot)) return;
    store->SetInt(SlotKey(slot), 1);
    // The count goes up even if the slot's key was already 1, so call this once for each item that
    // comes out.
    SetCount(Count() + 1);
}

void FoodStock::Eaten(int slot) const {
    engine::Settings* store = Store();
    if (!store || !ValidSlot(slot)) return;
    store->SetInt(SlotKey(slot), 0);
    // At a count of 0 this asks for -1, which SetCount stores as 0.
    SetCount(Count() - 1);
}
