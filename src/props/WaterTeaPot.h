#pragma once
#include "props/PropController.h"

// The teapot's pouring: carried over a tea cup ("TeaCup"), it fills the cup.
class WaterTeaPot : public engine::ComponentT<WaterTeaPot, PropController> {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    template <class B> static void Describe(B& c) { c.template Base<PropController>(); }
};
