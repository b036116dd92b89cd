// Doll figures: a full skin rebuild of a doll wearing every part, entering castle 0 with its
// dolls and a save file in which they hold things, and a headless frame of castle 0 with
// every doll animating.
// Budgets: BM_DollSkinRebuildEveryPart 50 us, BM_EnterCastle0WithDolls 8 ms,
// BM_Castle0FrameDollsAnimating 3 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <spdlog/spdlog.h>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/GameBootstrap.h"
#include "core/SingletonRegistry.h"
#include "dolls/CombineSpine.h"
#include "dolls/DollController.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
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

fs::path TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "playhouse-dolls-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
}

struct GameScene {
    fs::path folder = TempFolder();
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::DelayedCalls> calls;
    std::unique_ptr<engine::Routines> routines;
    GamesManager* manager = nullptr;

    GameScene() {
        spdlog::set_level(spdlog::level::warn);
        SingletonRegistry::ResetAllForTests();
        engine::DataFolder::SetCurrent(folder);
        engine::Settings::Install(std::make_unique<engine::Settings>(folder));
        app::GameBootstrap::RegisterAllComponents();
        world = std::make_unique<engine::World>();
        calls = std::make_unique<engine::DelayedCalls>(*world);
        routines = std::make_unique<engine::Routines>(*world);
        world->CreateNode("MainCamera")->AddComponent<CameraController>()->IsOnGameplay = true;
        manager = GamesManager::Instance();
        manager->RoomData = {engine::TemplateRef("Rooms/Room00")};
    }
    ~GameScene() {
        routines.reset();
        calls.reset();
        world.reset();
        engine::Settings::Install(nullptr);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::vector<DollController*> Dolls() const {
        std::vector<DollController*> out;
        for (const auto& ref : manager->ListDolls)
            if (auto* d = dynamic_cast<DollController*>(ref.Get())) out.push_back(d);
        return out;
    }
};

void BM_DollSkinRebuildEveryPart(benchmark::State& state) {
    GameScene scene;
    auto blueprint = engine::Resources::Load("DataInRoom/DataRoom00/Doll01");
    engine::Node* node = blueprint ? engine::Instantiate(*blueprint, nullptr) : nullptr;
    auto* doll = node ? node->GetComponent<DollController>() : nullptr;
    CombineSpine* combine = doll ? doll->Combine() : nullptr;
    if (!combine) {
        state.SkipWithError("no doll template");
        return;
    }
    doll->SetIdDress(7);
    doll->SetIdHair(79);
    doll->SetIdHat(3);
    doll->SetIdAccHand(2);
    combine->OnClickSkinIdEyes(5);
    combine->UpdateHairColor(3);
    combine->IdLipWow = 2;
    combine->ChangeEmotionLove();  // love: the face plus the love mouth
    for (auto _ : state) combine->Rebuild();
    state.counters["skins"] = static_cast<double>(combine->ComposedSkinNames().size());
}
BENCHMARK(BM_DollSkinRebuildEveryPart)->Unit(benchmark::kMicrosecond);

void BM_EnterCastle0WithDolls(benchmark::State& state) {
    GameScene scene;
    scene.manager->LoadDataRoom(0);
    for (int i = 0; i < 8; ++i) scene.world->Tick();
    // The save file: every record, the dolls dressed, one seated, one asleep, one holding a cup.
    auto dolls = scene.Dolls();
    if (dolls.size() < 4) {
        state.SkipWithError("castle 0 has no dolls");
        return;
    }
    dolls[0]->SetIdAccHand(2);
    dolls[1]->SetAnimSit(true);
    dolls[2]->ChangeAnimSleep(true, {1, 11, 0});
    dolls[2]->LieDown();
    dolls[3]->UpdateHairColor(2);
    dolls[3]->ChangeEmoj(5);
    scene.manager->SaveDataRoom();
    for (auto _ : state) {
        scene.manager->LoadRoom(0);
        benchmark::DoNotOptimize(scene.manager->CurrentRoom.Get());
    }
    state.counters["dolls"] = static_cast<double>(scene.manager->ListDolls.size());
}
BENCHMARK(BM_EnterCastle0WithDolls)->Unit(benchmark::kMillisecond);

void BM_Castle0FrameDollsAnimating(benchmark::State& state) {
    const fs::path data = TempFolder();
    app::AppOptions options;
    options.Headless = true;
    options.DataDir = data.string();
    options.LogLevel = "warn";
    options.Castle = 0;
    SingletonRegistry::ResetAllForTests();  // managers of the scenes measured before this one
    {
        app::App game(options);
        if (!game.Start()) {
            state.SkipWithError("the game did not start");
            return;
        }
        for (int frame = 0; frame < 240; ++frame) game.RunFrame();  // past the loading screen
        GamesManager* gm = GamesManager::Exists() ? GamesManager::Instance() : nullptr;
        int animating = 0;
        if (gm) {
            for (const auto& ref : gm->ListDolls) {
                auto* doll = dynamic_cast<DollController*>(ref.Get());
                if (!doll) continue;
                doll->SetAnimationModel("Lift3");
                ++animating;
            }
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
        state.counters["dolls"] = animating;
        game.Quit();
    }
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_Castle0FrameDollsAnimating)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
