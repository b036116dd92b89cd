// Dress painting figures on the full 720 x 1280 headless canvas: one frame with the brush
// moving over the skirt, a frame in which a bake runs (512 x 512 read back and handed to
// the materials), a whole save (capture, PNG encode, atomic write, install), and the peak
// memory of a session that paints and saves ten dresses.
// Budgets: BM_PaintFrame 4 ms, BM_BakeFrame 8 ms, BM_SavePainting 60 ms, BM_PaintTenDressesPeakMemory 200 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "RoomBenchScene.h"
#include "core/UserData.h"
#include "engine/Engine.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "painting/DrawDress.h"
#include "painting/DrawManager.h"
#include "painting/DressDrawable.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"

namespace {

// The game scene's painting set-up from the shipped content, on the engine the game runs on,
// with its stored state in a temporary data folder.
struct PaintScene : bench::GameStateFolder {
    engine::Engine engine;
    engine::World* world = &engine.GetWorld();
    engine::Camera* camera = nullptr;
    engine::Node* canvas = nullptr;
    DrawManager* draw = nullptr;
    DrawDress* screen = nullptr;

    PaintScene() : GameStateFolder("playhouse-bench-painting") {
        engine::Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR);
        engine::Node* cam = world->CreateNode("Main Camera");
        cam->SetTag("MainCamera");
        cam->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->OrthographicSize = 5;
        camera->CullingMask = engine::Layers::ALL & ~(engine::Layers::Mask(8) | engine::Layers::Mask(9) | engine::Layers::Mask(10));
        auto* controller = cam->AddComponent<CameraController>();
        controller->IsOnGameplay = false;
        controller->IsDragCamera = false;
        GamesManager* games = GamesManager::Instance();
        for (int i = 0; i < 14; ++i)
            games->ListMaterial().push_back(engine::MaterialLibrary::Get("Materials/DressCustom" + std::to_string(i)));
        canvas = world->CreateNode("Canvas");
        draw = engine::Instantiate("Prefabs/Painting/DrawManager")->GetComponent<DrawManager>();
        world->Tick();
    }

    void Open() {
        GamesManager::Instance()->LoadDataDrawDress();
        screen = engine::Instantiate("Scenes/DrawDress", canvas)->GetComponent<DrawDress>();
        screen->SetData();
        world->Tick();
    }
    engine::Vec2 Screen(engine::Vec2 w) const {
        const engine::Vec3 s = camera->WorldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
    }
    engine::Vec2 Skirt() const {
        const engine::Node* n = draw->CurrentDress()->GetNode().Find("Skirt");
        return {n->Position().x, n->Position().y};
    }
    void Stroke(int frames) {
        const engine::Vec2 at = Skirt();
        engine::PointerInput::Feed(engine::PointerInput::Action::Down, Screen(at));
        world->Tick();
        for (int i = 0; i < frames; ++i) {
            engine::PointerInput::Feed(engine::PointerInput::Action::Move, Screen(at + engine::Vec2{0.02f * (i % 20) - 0.2f, 0}));
            world->Tick();
        }
        engine::PointerInput::Feed(engine::PointerInput::Action::Up, Screen(at));
        world->Tick();
    }
    void SaveAndLeave() {
        screen->OnClickSaveDress();
        for (int i = 0; i < 10000 && !screen->IsClickSave(); ++i) world->Tick();
        screen->OnClickBack();
        world->Tick();
        world->Tick();
    }
};

void BM_PaintFrame(benchmark::State& state) {
    PaintScene s;
    s.Open();
    const engine::Vec2 at = s.Skirt();
    engine::PointerInput::Feed(engine::PointerInput::Action::Down, s.Screen(at));
    s.world->Tick();
    int i = 0;
    for (auto _ : state) {
        engine::PointerInput::Feed(engine::PointerInput::Action::Move, s.Screen(at + engine::Vec2{0.02f * (i++ % 20) - 0.2f, 0}));
        s.world->Tick();
    }
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMillisecond);

void BM_BakeFrame(benchmark::State& state) {
    PaintScene s;
    s.Open();
    int i = 0;
    for (auto _ : state) {
        s.draw->OnClickColor(i++ % 3);
        s.world->Tick();
    }
}
BENCHMARK(BM_BakeFrame)->Unit(benchmark::kMillisecond);

// From Save to the screen told the picture is on disk and installed: the capture and the
// frames that run meanwhile on this thread, the PNG encode and the atomic write on the
// picture writer's worker. "longest_frame_ms" is the longest of those frames: what the
// player could feel, the disk being off the frame thread.
void BM_SavePainting(benchmark::State& state) {
    PaintScene s;
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UserData::SetIndexDrawDress(35);
        s.Open();
        s.Stroke(5);
        state.ResumeTiming();
        s.screen->OnClickSaveDress();
        for (int i = 0; i < 10000 && !s.screen->IsClickSave(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            s.world->Tick();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        s.screen->OnClickBack();
        s.world->Tick();
        s.world->Tick();
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_SavePainting)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PaintTenDressesPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        PaintScene s;
        for (int dress = 0; dress < 10; ++dress) {
            s.Open();
            for (int colour = 0; colour < 3; ++colour) {
                s.draw->OnClickColor(colour);
                s.Stroke(20);
            }
            s.SaveAndLeave();
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PaintTenDressesPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
