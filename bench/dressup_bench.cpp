// Dress-up figures in castle 0 of the real game (headless): opening the screen with the
// room's four dolls copied onto the stage and the first catalogue listed, choosing an item
// (skin rebuild, slot update, list refresh), and a frame of the screen while its list scrolls.
// Budgets: BM_DressUpOpen 10 ms, BM_DressUpChooseItem 1 ms, BM_DressUpScrollFrame 3 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <spdlog/spdlog.h>

#include "app/App.h"
#include "app/AppOptions.h"
#include "core/SingletonRegistry.h"
#include "dolls/dressup/DressUp.h"
#include "dolls/dressup/DressUpController.h"
#include "dolls/dressup/ItemPreview.h"
#include "engine/content/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollList.h"
#include "room/GamesManager.h"

namespace {

namespace fs = std::filesystem;

// Castle 0 open in the headless game, a fresh data folder each time.
struct Castle0 {
    fs::path data = fs::temp_directory_path() / "playhouse-bench-dressup";
    std::unique_ptr<app::App> game;

    Castle0() {
        SingletonRegistry::ResetAllForTests();  // each figure starts a game of its own
        fs::remove_all(data);
        app::AppOptions o;
        o.Headless = true;
        o.DataDir = data.string();
        o.LogLevel = "error";
        o.Castle = 0;
        game = std::make_unique<app::App>(o);
        if (!game->Start()) {
            spdlog::error("dress-up bench: the game did not start");
            return;
        }
        for (int i = 0; i < 120; ++i) game->RunFrame();  // the room is built and settled
    }
    ~Castle0() {
        game->Quit();
        game.reset();
        fs::remove_all(data);
    }
    bool Ready() const {
        GamesManager* games = GamesManager::IfExists();
        return games && games->ListDolls.size() >= 4;
    }
    engine::Node* Parent() const { return engine::World::Get().FindNode("Canvas"); }
    DressUp* Open() {
        engine::Node* node = engine::Instantiate(std::string_view("Scenes/DressUp"), Parent());
        DressUp* screen = node ? node->GetComponent<DressUp>() : nullptr;
        if (!screen) return nullptr;
        if (GamesManager* games = GamesManager::IfExists()) {
            games->IsDressUp = true;
            games->ActiveCurrentRoom(false);  // as the navigator does before the screen shows
        }
        screen->SetData();
        screen->OnClickButtonChoose();
        return screen;
    }
    void Close(DressUp* screen) {
        if (DressUpController* stage = DressUpController::IfExists()) stage->DeleteAllDoll();
        if (screen) engine::World::Get().DestroyImmediate(&screen->GetNode());
        if (GamesManager* games = GamesManager::IfExists()) {
            games->IsDressUp = false;
            games->ActiveCurrentRoom(true);
        }
    }
};

void BM_DressUpOpen(benchmark::State& state) {
    Castle0 castle;
    if (!castle.Ready()) return state.SkipWithError("castle 0 has no four dolls");
    for (auto _ : state) {
        DressUp* screen = castle.Open();
        if (!screen || DressUpController::Instance()->ListDolls.size() < 4 || screen->ItemsOnScreen().empty())
            return state.SkipWithError("the screen did not open");
        state.PauseTiming();
        castle.Close(screen);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DressUpOpen)->Unit(benchmark::kMillisecond);

void BM_DressUpChooseItem(benchmark::State& state) {
    Castle0 castle;
    if (!castle.Ready()) return state.SkipWithError("castle 0 has no four dolls");
    DressUp* screen = castle.Open();
    if (!screen || screen->Buttons().size() < 3) return state.SkipWithError("the screen did not open");
    ItemPreview* a = screen->Buttons()[0].Get();
    ItemPreview* b = screen->Buttons()[2].Get();  // both free dresses
    bool flip = false;
    for (auto _ : state) {
        (flip ? a : b)->OnClickItem();
        flip = !flip;
    }
    castle.Close(screen);
}
BENCHMARK(BM_DressUpChooseItem)->Unit(benchmark::kMicrosecond);

void BM_DressUpScrollFrame(benchmark::State& state) {
    Castle0 castle;
    if (!castle.Ready()) return state.SkipWithError("castle 0 has no four dolls");
    DressUp* screen = castle.Open();
    engine::ScrollList* list = screen ? screen->GetNode().FindInDescendants("List")->GetComponent<engine::ScrollList>() : nullptr;
    if (!list) return state.SkipWithError("the screen did not open");
    for (int i = 0; i < 90; ++i) castle.game->RunFrame();  // the camera has moved, the list is shown
    float y = 1;
    for (auto _ : state) {
        y = y <= 0 ? 1 : y - 0.02f;
        list->SetVerticalNormalizedPosition(y);
        castle.game->RunFrame();
    }
    castle.Close(screen);
}
BENCHMARK(BM_DressUpScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
