#pragma once
#include "props/DoughTool.h"

// The cream piping bag: puts cream on a baked cookie.
class CreamController : public engine::ComponentT<CreamController, DoughTool> {
public:
    void Apply(FlourController& dough) override;
    template <class B> static void Describe(B& c) { c.template Base<DoughTool>(); }
};
