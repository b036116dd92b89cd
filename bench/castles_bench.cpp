// Figures of the most crowded castle, chosen when the benchmark starts as the castle whose
// room has the most item templates (so it follows the castles as they are furnished):
// entering it from a save file holding every record, saving it, and a headless frame of the
// running game in it with every animation going (each animator on, every particle effect
// playing, the dolls changing pose).
// Budgets: BM_EnterMostCrowdedCastle 10 ms, BM_SaveMostCrowdedCastle 3 ms,
// BM_MostCrowdedCastleFrameAllAnimating 3 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "room/GamesManager.h"
#include "room/Room.h"

#include "RoomBenchScene.h"

namespace {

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

// The room scene of bench/RoomBenchScene.h with every castle's room template known to the
// manager, and the most crowded castle chosen.
struct RoomScene : bench::RoomScene {
    Crowded crowded = MostCrowdedCastle();

    RoomScene() : bench::RoomScene("playhouse-castles-bench") {
        for (int i = 0; i < CASTLES; ++i) manager->RoomData.emplace_back(RoomTemplate(i));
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
    bench::HeadlessGameInCastle game("playhouse-castles-bench", crowded.castle);
    if (!game.Started()) {
        state.SkipWithError("the game did not start in a castle");
        return;
    }
    GamesManager* gm = game.Manager();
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
    for (auto _ : state) game.FrameWithDollsPosing();
    state.counters["animators"] = animators;
    state.counters["effects"] = effects;
    state.SetLabel("castle " + std::to_string(crowded.castle) + ", " + std::to_string(crowded.items) + " items");
}
BENCHMARK(BM_MostCrowdedCastleFrameAllAnimating)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
