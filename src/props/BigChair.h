#pragma once
#include "props/PropController.h"

// The big chair's companion: the chair is drawn at three quarters of its template size.
class BigChair : public engine::ComponentT<BigChair, PropController> {
public:
    static constexpr float SCALE = 0.75f;
    void Start() override;
    template <class B> static void Describe(B& c) { c.template Base<PropController>(); }
};
