#pragma once
#include "props/ItemEffectHoldable.h"

// Shampoo: over a doll's hair, while dragged, it foams.
class ShampoController : public engine::ComponentT<ShampoController, ItemEffectHoldable> {
public:
    const char* EffectTag() const override { return "Hair"; }
    template <class B> static void Describe(B& c) { c.template Base<ItemEffectHoldable>(); }
};
