#pragma once
// The set-up the room, dolls and castles benchmarks share: the game's stored state in a
// temporary data folder of its own (removed again), every game component registered, the
// singletons of scenes measured before gone, and a world with the subsystems a room runs on
// (physics, delayed calls, routines), the main camera in the room view and the games manager;
// or the whole game headless in one castle.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/GameBootstrap.h"
#include "core/SingletonRegistry.h"
#include "dolls/DollController.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/Routines.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"

namespace bench {

// A new empty folder under the system's temporary folder (that folder itself if none can be made).
inline std::filesystem::path TempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
}

// The game's stored state in a temporary folder, for as long as this lives.
struct GameStateFolder {
    std::filesystem::path folder;

    explicit GameStateFolder(const std::string& prefix) : folder(TempFolder(prefix)) {
        spdlog::set_level(spdlog::level::warn);
        SingletonRegistry::ResetAllForTests();
        engine::DataFolder::SetCurrent(folder);
        engine::Settings::Install(std::make_unique<engine::Settings>(folder));
        app::GameBootstrap::RegisterAllComponents();
    }
    ~GameStateFolder() {
        engine::Settings::Install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    GameStateFolder(const GameStateFolder&) = delete;
    GameStateFolder& operator=(const GameStateFolder&) = delete;
};

// A room's world without the rest of the game: its subsystems, the main camera with the
// room view's controller, and the games manager (whose room list the benchmark fills).
struct RoomScene : GameStateFolder {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Physics2D> physics;
    std::unique_ptr<engine::DelayedCalls> calls;
    std::unique_ptr<engine::Routines> routines;
    engine::Camera* camera = nullptr;
    GamesManager* manager = nullptr;

    explicit RoomScene(const std::string& prefix) : GameStateFolder(prefix) {
        world = std::make_unique<engine::World>();
        physics = std::make_unique<engine::Physics2D>(*world);
        calls = std::make_unique<engine::DelayedCalls>(*world);
        routines = std::make_unique<engine::Routines>(*world);
        engine::Node* cam = world->CreateNode("MainCamera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        cam->AddComponent<CameraController>()->IsOnGameplay = true;
        manager = GamesManager::Instance();
    }
    ~RoomScene() {
        // The subsystems go before the world they run on, and all before the stored state.
        routines.reset();
        calls.reset();
        physics.reset();
        world.reset();
    }
};

// The whole game headless in `castle`, past its loading screen, with its data in a
// temporary folder of its own (removed again).
struct HeadlessGameInCastle {
    std::filesystem::path folder;
    std::unique_ptr<app::App> game;

    HeadlessGameInCastle(const std::string& prefix, int castle) : folder(TempFolder(prefix)) {
        app::AppOptions options;
        options.Headless = true;
        options.DataDir = folder.string();
        options.LogLevel = "warn";
        options.Castle = castle;
        SingletonRegistry::ResetAllForTests();  // managers of the scenes measured before this one
        game = std::make_unique<app::App>(options);
        if (castle < 0 || !game->Start()) return;
        for (int frame = 0; frame < 240; ++frame) game->RunFrame();  // past the loading screen
    }
    ~HeadlessGameInCastle() {
        if (game && game->Started()) game->Quit();
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    bool Started() const { return game && game->Started(); }
    GamesManager* Manager() const { return GamesManager::Exists() ? GamesManager::Instance() : nullptr; }
    // One frame in which, every 20th time, each doll takes another pose, so that every
    // doll's model is posed and drawn over and over.
    void FrameWithDollsPosing() {
        if (GamesManager* gm = Manager(); gm && ++_frame % 20 == 0)
            for (const auto& ref : gm->ListDolls)
                if (auto* doll = dynamic_cast<DollController*>(ref.Get()))
                    doll->SetAnimationModel(_frame % 40 ? "Lift3" : "Lift4");
        game->RunFrame();
    }

private:
    int _frame = 0;
};

}  // namespace bench
