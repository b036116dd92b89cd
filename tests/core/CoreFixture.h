#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/LocalClock.h"

// Each test gets its own data folder with fresh stored settings, and a released clock.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::SetCurrent(_temp.Path());
        Restart();
        engine::LocalClock::Release();
    }
    void TearDown() override {
        engine::Settings::Install(nullptr);
        engine::LocalClock::Release();
    }

    // A new process start: the settings are read back from the folder.
    void Restart() { engine::Settings::Install(std::make_unique<engine::Settings>(_temp.Path())); }

    engine::Settings& Store() { return engine::Settings::Instance(); }

    TempFolder _temp;
};
