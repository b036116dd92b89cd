#pragma once
#include "props/PropController.h"

// The cake knife: carried to the birthday cake ("Cake") it cuts it, once for good.
class KnifeController : public engine::ComponentT<KnifeController, PropController> {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    template <class B> static void Describe(B& c) { c.template Base<PropController>(); }
};
