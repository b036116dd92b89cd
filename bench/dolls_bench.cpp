// Doll figures: a full skin rebuild of a doll wearing every part, entering castle 0 with its
// dolls and a save file in which they hold things, and a headless frame of castle 0 with
// every doll animating.
// Budgets: BM_DollSkinRebuildEveryPart 50 us, BM_EnterCastle0WithDolls 8 ms,
// BM_Castle0FrameDollsAnimating 3 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "dolls/CombineSpine.h"
#include "dolls/DollController.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/scene/World.h"
#include "room/GamesManager.h"
#include "room/Room.h"

#include "RoomBenchScene.h"

namespace {

// The room scene of bench/RoomBenchScene.h with castle 0 as the manager's one room.
struct GameScene : bench::RoomScene {
    GameScene() : bench::RoomScene("playhouse-dolls-bench") {
        manager->RoomData = {engine::TemplateRef("Rooms/Room00")};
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
    bench::HeadlessGameInCastle game("playhouse-dolls-bench", 0);
    if (!game.Started()) {
        state.SkipWithError("the game did not start");
        return;
    }
    int animating = 0;
    if (GamesManager* gm = game.Manager()) {
        for (const auto& ref : gm->ListDolls) {
            auto* doll = dynamic_cast<DollController*>(ref.Get());
            if (!doll) continue;
            doll->SetAnimationModel("Lift3");
            ++animating;
        }
    }
    for (auto _ : state) game.FrameWithDollsPosing();
    state.counters["dolls"] = animating;
}
BENCHMARK(BM_Castle0FrameDollsAnimating)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
