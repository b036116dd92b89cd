#pragma once
#include "props/DoughTool.h"

// The rolling pin: rolls raw dough flat.
class RollingController : public engine::ComponentT<RollingController, DoughTool> {
public:
    void Apply(FlourController& dough) override;
    template <class B> static void Describe(B& c) { c.template Base<DoughTool>(); }
};
