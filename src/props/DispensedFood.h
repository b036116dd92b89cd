#pragma once
#include "dolls/ItemEatable.h"
#include "props/FoodStock.h"

// Food that a machine in the room hands out (dough, ice cream, candy): it waits hidden in
// its dispenser until it comes out, and goes back in when eaten. Its stock keys are those
// of its own slot (Slot(), set in the room's content to match the dispenser's order), both
// when it comes out and when it is eaten.
class DispensedFood : public engine::ComponentT<DispensedFood, ItemEatable> {
public:
    // The slot 0..4 of this food item; -1 = none (it then never changes the stock).
    virtual int Slot() const { return -1; }
    const FoodStock& Stock() const { return *_stock; }

    // Out of the dispenser: shown, and food again (a piece eaten before is no longer "eaten",
    // so it can be eaten and saved as food that is there).
    virtual void OnDispensed();
    // Eaten: the eatable's steps (hidden, EAT sound, the doll sparkles, the hand freed), then
    // its slot goes back into the dispenser. Eaten food is not eaten twice.
    void SetEated(bool isEated, DollController* doll) override;

    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) { c.template Base<ItemEatable>(); }

    explicit DispensedFood(const FoodStock& stock = FoodStock::Flour()) : _stock(&stock) {}

private:
    const FoodStock* _stock;  // never null: the stock of this kind of food
};
