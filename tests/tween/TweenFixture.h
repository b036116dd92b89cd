#pragma once
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"

// A world with its tween manager; frames are the headless 1/60 s.
class TweenFixture : public ::testing::Test {
protected:
    float value = 0;  // before the manager, so tweens writing it never outlive it
    engine::World world;
    engine::tween::Tweens tweens{world};

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick();
    }
    // A tween of `value`, linear unless changed.
    engine::tween::Tween ValueTo(float end, float duration) {
        return engine::tween::To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(engine::tween::Ease::Linear);
    }
};
