#pragma once
#include "props/DoughTool.h"

// The rainbow sprinkle shaker: sprinkles a creamed cookie. It tilts while it is held.
class RainbowController : public engine::ComponentT<RainbowController, DoughTool> {
public:
    static constexpr float TILT = 30;

    void Apply(FlourController& dough) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    template <class B> static void Describe(B& c) { c.template Base<DoughTool>(); }
};
