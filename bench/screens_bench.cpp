// Screens: building each screen and popup from its template, and a frame of the castle map
// while it scrolls, in the real game run headless in this process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "app/App.h"
#include "app/AppOptions.h"
#include "core/GameManagerData.h"
#include "core/SingletonRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/scene/World.h"
#include "room/CameraController.h"
#include "screens/UIManager.h"

namespace {

// The game on its castle map (the start-up bar ended as an app-open ad would end it).
std::unique_ptr<app::App> OnTheMap(const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    SingletonRegistry::ResetAllForTests();
    app::AppOptions o;
    o.Headless = true;
    o.DataDir = data.string();
    o.LogLevel = "off";
    o.Clock = "2026-05-01 10:00";
    auto game = std::make_unique<app::App>(o);
    if (!game->Start()) return nullptr;
    game->RunFrame();
    if (GameManagerData* d = GameManagerData::IfExists()) d->ForceDoneLoad();
    for (int i = 0; i < 60; ++i) game->RunFrame();
    engine::World::Get().LoadScene("Gameplay");
    for (int i = 0; i < 120; ++i) game->RunFrame();
    return game;
}

const char* const TEMPLATES[] = {UIManager::LOADING,       UIManager::SELECT_ROOM, UIManager::GAME_PLAY,
                                 UIManager::DAILY_REWARD,  UIManager::NEXT_CASTLE, UIManager::RATING,
                                 UIManager::SETTING,       UIManager::UNLOCK_ITEM, UIManager::PARENTAL_GATE};

// Every screen and popup made from its (cached) template under the interface and destroyed;
// the figure is the slowest of them in each round.
void BM_BuildScreenFromTemplate(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "playhouse-bench-screens";
    auto game = OnTheMap(data);
    engine::Node* parent = engine::World::Get().FindNode("Canvas/Popups");
    bool ready = game && parent;
    for (const char* path : TEMPLATES) ready = ready && engine::Resources::Load(path);
    if (!ready) {
        state.SkipWithError("no game or template");
        return;
    }
    for (auto _ : state) {
        double slowest = 0;
        for (const char* path : TEMPLATES) {
            const auto start = std::chrono::steady_clock::now();
            engine::Node* node = engine::Instantiate(std::string_view(path), parent);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, took);
            engine::World::Get().DestroyImmediate(node);
        }
        state.SetIterationTime(slowest);
    }
    game.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_BuildScreenFromTemplate)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

// A frame of the map while the camera scrolls up and down it.
void BM_MapFrameScrolling(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "playhouse-bench-map";
    auto game = OnTheMap(data);
    CameraController* cam = CameraController::IfExists();
    if (!game || !cam || !UIManager::IfExists() || !UIManager::IfExists()->SelectRoomMap()) {
        state.SkipWithError("no map");
        return;
    }
    float y = 0.4f, step = 0.15f;
    for (auto _ : state) {
        y += step;
        if (y > 43 || y < 0.4f) step = -step;
        cam->SetPosCamera({0, y, -10});
        game->RunFrame();
    }
    game.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MapFrameScrolling)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
