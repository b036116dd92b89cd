/*
 * Food built on the ice-cream stock, which reports its IdIceCream field as its slot, 0 unless set.
 */
#pragma once
#include "props/DispensedFood.h"

// An ice cream from the ice-cream machine.
class ItemIceCream : public engine::ComponentT<ItemIceCream, DispensedFood> {
public:
    ItemIceCream() : ComponentT(FoodStock::IceCream()) {}

    int IdIceCream = 0;
    int Slot() const override { return IdIceCream; }

    template <class B> static void Describe(B& c) {
        c.template Base<DispensedFood>().Field("IdIceCream", &ItemIceCream::IdIceCream);
    }
};
