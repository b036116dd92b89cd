// Figures of the most crowded castle, chosen when the benchmark starts as the castle whose
// room has the most item templates (so it follows the castles as they are furnished):
// entering it from a save file holding every record, saving it, and a headless frame of the
// running game in it with every animation going (each animator on, every particle effect
// playing, the dolls changing pose).
// Budgets: BM_EnterMostCrowdedCastle 10 ms, BM_SaveMostCrowdedCastle 3 ms,
// BM_MostCrowdedCastleFrameAllAnimating 3 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/GameBootstrap.h"
#include "core/SingletonRegistry.h"
#include "dolls/DollController.h"
#include "engine/content/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/Routines.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "room/Room.h"

namespace {

namespace fs = std::filesystem;

constexpr int CASTLES = 9;

struct Crowded {
    int castle = -1;
    size_t items = 0;
};

// The castle with the most item templates in its room's index.
Crowded MostCrowdedCastle() {
    Crowded best;
    for (int i = 0; i < CASTLES; ++i) {
        std::ifstream in(engine::Resources::ContentRoot() / ("DataInRoom/DataRoom0" + std::to_string(i)) / "index.json");
        const auto index = nlohmann::json::parse(in, nullptr, false);
        if (index.is_discarded() || !index.contains("templates")) continue;
        const size_t n = index["templates"].size();
        if (n > best.items) best = {i, n};
    }
    return best;
}

std::string RoomTemplate(int castle) { return "Rooms/Room0" + std::to_string(castle); }

fs::path TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "playhouse-castles-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
}

// The room with its games manager, physics, delayed calls and routines in a data folder of
// its own; every castle's room template is known to the manager.
struct RoomScene {
    Crowded crowded = MostCrowdedCastle();
    fs::path folder = TempFolder();
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Physics2D> physics;
    std::unique_ptr<engine::DelayedCalls> calls;
    std::unique_ptr<engine::Routines> routines;
    GamesManager* manager = nullptr;

    RoomScene() {
        spdlog::set_level(spdlog::level::warn);
        SingletonRegistry::ResetAllForTests();
        engine::DataFolder::SetCurrent(folder);
        engine::Settings::Install(std::make_unique<engine::Settings>(folder));
        app::GameBootstrap::RegisterAllComponents();
        world = std::make_unique<engine::World>();
        physics = std::make_unique<engine::Physics2D>(*world);
        calls = std::make_unique<engine::DelayedCalls>(*world);
        routines = std::make_unique<engine::Routines>(*world);
        world->CreateNode("MainCamera")->AddComponent<CameraController>()->IsOnGameplay = true;
        manager = GamesManager::Instance();
        for (int i = 0; i < CASTLES; ++i) manager->RoomData.emplace_back(RoomTemplate(i));
    }
    ~RoomScene() {
        routines.reset();
        calls.reset();
        physics.reset();
        world.reset();
        engine::Settings::Install(nullptr);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Opens the castle, lets it settle and saves it: a file with every record.
    bool OpenAndSave() {
        if (crowded.castle < 0) return false;
        manager->LoadDataRoom(crowded.castle);
        for (int i = 0; i < 8; ++i) world->Tick();
        manager->SaveDataRoom();
        return manager->CurrentRoom.Get() != nullptr;
    }
    std::string Label() const {
        return "castle " + std::to_string(crowded.castle) + ", " + std::to_string(crowded.items) + " items";
    }
};

void BM_EnterMostCrowdedCastle(benchmark::State& state) {
    RoomScene scene;
    if (!scene.OpenAndSave()) {
        state.SkipWithError("no castle room loads");
        return;
    }
    for (auto _ : state) {
        scene.manager->LoadRoom(scene.crowded.castle);
        benchmark::DoNotOptimize(scene.manager->CurrentRoom.Get());
    }
    state.counters["items"] = static_cast<double>(scene.manager->ListItem.size());
    state.SetLabel(scene.Label());
}
BENCHMARK(BM_EnterMostCrowdedCastle)->Unit(benchmark::kMillisecond);

void BM_SaveMostCrowdedCastle(benchmark::State& state) {
    RoomScene scene;
    if (!scene.OpenAndSave()) {
        state.SkipWithError("no castle room loads");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(scene.manager->CurrentRoom->SaveAllData());
    state.SetLabel(scene.Label());
}
BENCHMARK(BM_SaveMostCrowdedCastle)->Unit(benchmark::kMillisecond);

// Every node under `root`, depth first.
void ForEachNode(engine::Node& root, const std::function<void(engine::Node&)>& fn) {
    fn(root);
    for (const auto& child : root.Children())
        if (child) ForEachNode(*child, fn);
}

void BM_MostCrowdedCastleFrameAllAnimating(benchmark::State& state) {
    const Crowded crowded = MostCrowdedCastle();
    const fs::path data = TempFolder();
    app::AppOptions options;
    options.Headless = true;
    options.DataDir = data.string();
    options.LogLevel = "warn";
    options.Castle = crowded.castle;
    SingletonRegistry::ResetAllForTests();  // managers of the scenes measured before this one
    {
        app::App game(options);
        if (crowded.castle < 0 || !game.Start()) {
            state.SkipWithError("the game did not start in a castle");
            return;
        }
        for (int frame = 0; frame < 240; ++frame) game.RunFrame();  // past the loading screen
        GamesManager* gm = GamesManager::Exists() ? GamesManager::Instance() : nullptr;
        Room* room = gm ? gm->CurrentRoom.Get() : nullptr;
        int animators = 0, effects = 0;
        if (room) {
            ForEachNode(room->GetNode(), [&](engine::Node& n) {
                if (auto* anim = n.GetComponent<engine::Animator>()) {
                    anim->SetEnabled(true);
                    ++animators;
                }
                if (auto* particles = n.GetComponent<engine::ParticleSystem>()) {
                    particles->Play();
                    ++effects;
                }
            });
        }
        int frame = 0;
        for (auto _ : state) {
            // Each doll keeps changing pose, so its model is posed and drawn every frame.
            if (gm && ++frame % 20 == 0)
                for (const auto& ref : gm->ListDolls)
                    if (auto* doll = dynamic_cast<DollController*>(ref.Get()))
                        doll->SetAnimationModel(frame % 40 ? "Lift3" : "Lift4");
            game.RunFrame();
        }
        state.counters["animators"] = animators;
        state.counters["effects"] = effects;
        state.SetLabel("castle " + std::to_string(crowded.castle) + ", " + std::to_string(crowded.items) + " items");
        game.Quit();
    }
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_MostCrowdedCastleFrameAllAnimating)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
