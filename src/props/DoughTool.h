#pragma once
#include "props/PropController.h"

class FlourController;

// Base of the kitchen tools that work dough (rolling pin, moulds, cream, sprinkles): while
// the player drags the tool, a piece of dough ("Flour") it touches takes the tool's step.
class DoughTool : public engine::ComponentT<DoughTool, PropController> {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // The tool's step on the dough it touched (the dough itself refuses a wrong step).
    virtual void Apply(FlourController& dough) { (void)dough; }

    template <class B> static void Describe(B& c) { c.template Base<PropController>(); }
};
