// Two apps one after the other in one process (the benchmarks and tools do this): the second
// must start as the first did, with its own managers.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/App.h"
#include "app/AppOptions.h"
#include "core/GameManagerData.h"
#include "core/SingletonRegistry.h"

namespace fs = std::filesystem;

TEST(AppRestart, ASecondAppInTheSameProcessStartsWithItsOwnManagers) {
    SingletonRegistry::ResetAllForTests();
    const fs::path data = fs::temp_directory_path() / "playhouse-app-restart";
    fs::remove_all(data);
    app::AppOptions options;
    options.Headless = true;
    options.DataDir = data.string();
    options.LogLevel = "off";
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        app::App game(options);
        ASSERT_TRUE(game.Start());
        game.RunFrame();
        ASSERT_TRUE(GameManagerData::Exists());
        EXPECT_FALSE(GameManagerData::IsQuit());
        game.Quit();
    }
    // Torn down for good after the last app: the managers answer none again.
    EXPECT_TRUE(GameManagerData::IsQuit());
    fs::remove_all(data);
}
