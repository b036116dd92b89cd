#pragma once
#include "props/PetController.h"

// The monkey: it wriggles ("touch") while carried, plays it once more when let go, and
// sleeps on a bed like the cats.
class MonkeyController : public engine::ComponentT<MonkeyController, PetController> {
public:
    template <class B> static void Describe(B& c) { c.template Base<PetController>(); }

protected:
    const char* LiftAnimation() const override { return "touch"; }
    const char* IdleAnimation() const override { return "touch"; }
    bool IdleLoops() const override { return false; }
};
