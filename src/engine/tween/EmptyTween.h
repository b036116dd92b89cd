#pragma once
#include "engine/tween/TweenCore.h"

namespace engine::tween {

// A tween with no value: its callbacks and completion are the point (delayed calls).
class EmptyTween final : public TweenCore {
protected:
    bool Startup() override { return true; }
    void ApplyLocal(double, int) override {}
};

}  // namespace engine::tween
