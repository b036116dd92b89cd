#pragma once
#include "props/ItemEffectHoldable.h"

// Perfume: sprayed on a doll ("Model"), while dragged, it sparkles.
class PerfomeController : public engine::ComponentT<PerfomeController, ItemEffectHoldable> {
public:
    const char* EffectTag() const override { return "Model"; }
    template <class B> static void Describe(B& c) { c.template Base<ItemEffectHoldable>(); }
};
