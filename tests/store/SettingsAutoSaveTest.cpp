#include <memory>

#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "engine/scene/AppEvents.h"
#include "engine/scene/World.h"
#include "engine/store/Settings.h"
#include "engine/store/SettingsAutoSave.h"

using engine::Settings;
using engine::SettingsAutoSave;

namespace {

class SettingsAutoSaveTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::Install(std::make_unique<Settings>(_temp.Path())); }
    void TearDown() override { Settings::Install(nullptr); }
    // What a kill would leave: the settings as the file on disk has them.
    int OnDisk(const char* key) { return Settings(_temp.Path()).GetInt(key, -1); }

    TempFolder _temp;
    engine::World _world;
};

TEST_F(SettingsAutoSaveTest, ChangesReachTheDiskWithinTheThrottle) {
    SettingsAutoSave autoSave(_world);
    autoSave.Tick(0);
    EXPECT_FALSE(std::filesystem::exists(Settings::Instance().FilePath()));  // nothing changed, nothing written
    Settings::Instance().SetInt("fisrtClickDoll", 1);
    autoSave.Tick(0.1);
    EXPECT_EQ(OnDisk("fisrtClickDoll"), 1);
    Settings::Instance().SetInt("fisrtClickDoll", 2);
    Settings::Instance().SetInt("Firebase_move_item1", 1);
    autoSave.Tick(0.6);  // a burst of changes right after a save waits ...
    EXPECT_EQ(OnDisk("fisrtClickDoll"), 1);
    autoSave.Tick(0.1 + SettingsAutoSave::THROTTLE_SECONDS);  // ... and goes out as one write
    EXPECT_EQ(OnDisk("fisrtClickDoll"), 2);
    EXPECT_EQ(OnDisk("Firebase_move_item1"), 1);
}

TEST_F(SettingsAutoSaveTest, GoingToTheBackgroundSavesAtOnce) {
    SettingsAutoSave autoSave(_world);
    Settings::Instance().SetInt("a", 1);
    autoSave.Tick(0);
    Settings::Instance().SetInt("a", 2);  // inside the throttle window
    engine::AppEvents::Pause().Emit(true);
    EXPECT_EQ(OnDisk("a"), 2);
    Settings::Instance().SetInt("a", 3);
    engine::AppEvents::Pause().Emit(false);  // coming back writes nothing by itself
    EXPECT_EQ(OnDisk("a"), 2);
}

TEST_F(SettingsAutoSaveTest, TheWorldsFramesDriveIt) {
    auto autoSave = std::make_unique<SettingsAutoSave>(_world);
    Settings::Instance().SetInt("a", 1);
    _world.Tick();
    EXPECT_EQ(OnDisk("a"), 1);
    autoSave.reset();  // gone: no hook is left behind
    Settings::Instance().SetInt("a", 2);
    for (int i = 0; i < 120; ++i) _world.Tick();
    engine::AppEvents::Pause().Emit(true);
    EXPECT_EQ(OnDisk("a"), 1);
}

} // namespace
