#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "core/SingletonRegistry.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/LocalClock.h"

// A fresh world, fresh stored settings in a temp folder, a released clock and clean
// singleton state for every test.
class GameCoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonRegistry::ResetAllForTests();
        engine::DataFolder::SetCurrent(_temp.Path());
        engine::Settings::Install(std::make_unique<engine::Settings>(_temp.Path()));
        engine::LocalClock::Release();
        _world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        BeforeWorldGoes();
        _world.reset();
        SingletonRegistry::ResetAllForTests();
        engine::Settings::Install(nullptr);
        engine::LocalClock::Release();
    }
    // Subsystems bound to the world go first.
    virtual void BeforeWorldGoes() {}

    engine::World& World() { return *_world; }
    engine::Settings& Store() { return engine::Settings::Instance(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _world->Tick();
    }

    TempFolder _temp;
    std::unique_ptr<engine::World> _world;
};
