#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/Routines.h"

// A world with the time subsystems in their app order, and a log the probes write to.
class TimeFixture : public ::testing::Test {
protected:
    // Declared first so routines still parked at teardown never outlive what they write to.
    std::vector<std::string> log;
    int live = 0, steps = 0, otherLive = 0, otherSteps = 0;
    engine::World world;
    engine::Routines routines{world};
    engine::DelayedCalls delayed{world};

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick();
    }
};

// Writes its per-frame steps to a log so tests can see where routines resume.
class StepProbe : public engine::ComponentT<StepProbe> {
public:
    explicit StepProbe(std::vector<std::string>* log = nullptr) : Log(log) {}
    std::vector<std::string>* Log;
    void Update() override { if (Log) Log->push_back("Update"); }
    void LateUpdate() override { if (Log) Log->push_back("LateUpdate"); }
};
