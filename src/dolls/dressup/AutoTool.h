#pragma once
#include "engine/scene/Component.h"

// Marks the item tool scene's root; it has no behaviour of its own.
class AutoTool : public engine::ComponentT<AutoTool> {
public:
    template <class B> static void Describe(B&) {}
};
