// Drawing figures, each one engine frame per iteration the way the game runs:
//   BM_PeerSceneHeadless      the scene two popular 2D engines ran side by side with ours:
//                             150 rotated sprites of 128 x 96 pixels drawn into a 720 x 1280
//                             offscreen canvas, 150 kinematic trigger bodies, one moved and one
//                             box query per frame (budget 1.3 ms on at least 4 cores);
//   BM_PeerSceneOneThread     the same on one drawing thread (budget 3 ms);
//   BM_PeerSceneWindow        the same in a window, registered only when a display is there
//                             (bench/run uses xvfb-run: the software GL driver; budget 3 ms);
//   BM_PeerSceneDrawAllocations  heap allocations per draw of the headless frame in steady
//                             state, the game's and SDL's (budget 0);
//   BM_Castle0Frame           castle 0 with all its items, headless (budget 1.5 ms);
//   BM_Skeleton30Attachments  a skeleton whose 30 attachments turn every frame.
// Each prints the median wall time; cpu_ms is the processor time per frame of all threads.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/AffineSpans.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SkeletonData.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

// Every heap allocation of the program, counted (the benchmark's own bookkeeping included,
// so only steady stretches without it are compared).
namespace {
std::atomic<uint64_t> gAllocations{0};
}  // namespace

void* operator new(size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

// SDL's allocations (its renderer, SDL_image) counted into the same total.
struct SdlAllocationCount {
    static inline SDL_malloc_func RealMalloc = nullptr;
    static inline SDL_calloc_func RealCalloc = nullptr;
    static inline SDL_realloc_func RealRealloc = nullptr;
    static inline SDL_free_func RealFree = nullptr;
    static void* Malloc(size_t n) { gAllocations.fetch_add(1, std::memory_order_relaxed); return RealMalloc(n); }
    static void* Calloc(size_t n, size_t s) { gAllocations.fetch_add(1, std::memory_order_relaxed); return RealCalloc(n, s); }
    static void* Realloc(void* p, size_t n) { gAllocations.fetch_add(1, std::memory_order_relaxed); return RealRealloc(p, n); }
    static void Install() {
        if (RealMalloc) return;
        SDL_GetMemoryFunctions(&RealMalloc, &RealCalloc, &RealRealloc, &RealFree);
        SDL_SetMemoryFunctions(&Malloc, &Calloc, &Realloc, RealFree);
    }
};

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Runs `frame` once per iteration and reports the processor time of all threads per frame.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame&& frame) {
    const double cpu0 = ProcessCpuSeconds();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    if (frames > 0) state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpu0) * 1e3 / static_cast<double>(frames);
}

// A 128 x 96 picture like the game's art: a rounded, outlined body of flat colour with soft
// edges and a highlight, see-through around it.
SpritePtr PeerPicture() {
    constexpr int W = 128, H = 96;
    std::vector<uint8_t> rgba(static_cast<size_t>(W) * H * 4, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float dx = std::max(0.0f, std::fabs(x + 0.5f - W / 2.0f) - (W / 2.0f - 24)),
                        dy = std::max(0.0f, std::fabs(y + 0.5f - H / 2.0f) - (H / 2.0f - 24));
            const float d = std::sqrt(dx * dx + dy * dy);  // distance outside the inner box
            if (d > 22) continue;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * W + x) * 4];
            const bool outline = d > 18;
            const bool shine = x > 30 && x < 60 && y > 18 && y < 30;
            p[0] = outline ? 90 : shine ? 255 : 240;
            p[1] = outline ? 40 : shine ? 255 : 150;
            p[2] = outline ? 110 : shine ? 255 : 170;
            p[3] = static_cast<uint8_t>(std::clamp((22 - d) * 255.0f, 0.0f, 255.0f));
        }
    return Sprite::Create(Texture::FromPixels(W, H, rgba, "PeerSprite"), 100);
}

struct PeerScene {
    std::unique_ptr<Engine> engine;
    std::vector<Node*> items;
    std::vector<Collider2D*> hits;
    int frame = 0;

    PeerScene(bool headless, int drawThreads) {
        EngineOptions o;
        o.Headless = headless;
        o.OpenAudio = false;
        engine = std::make_unique<Engine>(o);
        if (drawThreads > 0) engine->GetRenderer().SetDrawThreads(drawThreads);
        World& world = engine->GetWorld();
        auto* camNode = world.CreateNode("Main Camera");
        camNode->SetTag("MainCamera");
        camNode->SetPosition({0, 0, -10});
        auto* cam = camNode->AddComponent<Camera>();
        cam->OrthographicSize = 6.4f;  // 100 pixels per unit
        cam->BackgroundColor = {0.92f, 0.9f, 1, 1};
        const SpritePtr picture = PeerPicture();
        for (int i = 0; i < 150; ++i) {
            Node* n = world.CreateNode("Sprite" + std::to_string(i));
            n->SetPosition({-3.0f + static_cast<float>(i % 10) * 0.66f, -5.8f + static_cast<float>(i / 10) * 0.8f, 0});
            n->SetRotation(static_cast<float>(i * 7 % 360) + 3);
            n->AddComponent<SpriteRenderer>(picture)->SetSortingOrder(i % 5);
            n->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            auto* box = n->AddComponent<BoxCollider2D>();
            box->SetSize({1.28f, 0.96f});
            box->SetIsTrigger(true);
            items.push_back(n);
        }
        for (int i = 0; i < 30; ++i) Frame();  // rasters, bodies and buffers settle
    }
    void Frame() {
        ++frame;
        Node* moved = items[static_cast<size_t>(frame % 150)];
        const Vec3 p = moved->Position();
        moved->SetPosition({p.x, p.y + ((frame / 150) % 2 ? -0.01f : 0.01f), 0});
        for (size_t i = 0; i < items.size(); ++i) items[i]->SetRotation(static_cast<float>((i * 7 + frame) % 360) + 3);
        engine->GetPhysics().OverlapBoxAll({static_cast<float>(frame % 7) - 3, 0}, {1, 1}, 0, Layers::ALL, hits);
        engine->Frame(1.0f / 60);
    }
};

void BM_PeerSceneHeadless(benchmark::State& state) {
    PeerScene scene(true, 0);
    TimeFrames(state, [&] { scene.Frame(); });
    state.counters["threads"] = scene.engine->GetRenderer().DrawThreads();
    state.counters["hidden_px"] = static_cast<double>(scene.engine->GetRenderer().LastFrameStats().HiddenPixels);
}
BENCHMARK(BM_PeerSceneHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerSceneOneThread(benchmark::State& state) {
    PeerScene scene(true, 1);
    TimeFrames(state, [&] { scene.Frame(); });
}
BENCHMARK(BM_PeerSceneOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with each span loop of the processor in turn (0 the plain loop, 1 SSE2, 2 AVX2),
// to see what the vector loops gain; a kernel the processor lacks is skipped.
void BM_PeerSceneOneThreadKernel(benchmark::State& state) {
    const auto asked = static_cast<AffineSpans::Kernel>(state.range(0));
    if (AffineSpans::Use(asked) != asked) {
        state.SkipWithError("this processor has no such kernel");
        AffineSpans::Use(AffineSpans::Best());
        return;
    }
    {
        PeerScene scene(true, 1);
        TimeFrames(state, [&] { scene.Frame(); });
    }
    state.SetLabel(AffineSpans::Name(asked));
    AffineSpans::Use(AffineSpans::Best());
}
BENCHMARK(BM_PeerSceneOneThreadKernel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PeerSceneWindow(benchmark::State& state) {
    PeerScene scene(false, 0);
    if (!scene.engine->GetRenderer().IsValid()) {
        state.SkipWithError("no window");
        return;
    }
    TimeFrames(state, [&] { scene.Frame(); });
}

void BM_PeerSceneDrawAllocations(benchmark::State& state) {
    SdlAllocationCount::Install();
    PeerScene scene(true, 0);
    Renderer& renderer = scene.engine->GetRenderer();
    for (int i = 0; i < 10; ++i) renderer.RenderFrame();
    uint64_t allocations = 0, draws = 0;
    for (auto _ : state) {
        const uint64_t before = gAllocations.load();
        renderer.RenderFrame();
        allocations += gAllocations.load() - before;
        draws += static_cast<uint64_t>(renderer.LastFrameStats().Commands);
    }
    state.counters["allocs_per_draw"] = draws ? static_cast<double>(allocations) / static_cast<double>(draws) : 0;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_PeerSceneDrawAllocations)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Castle0Frame(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / ("playhouse-bench-castle0-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    app::AppOptions o;
    o.Headless = true;
    o.DataDir = data.string();
    o.LogLevel = "warn";
    o.Castle = 0;
    {
        app::App game(o);
        if (!game.Start()) {
            state.SkipWithError("castle 0 did not start");
        } else {
            for (int i = 0; i < 60; ++i) game.RunFrame();  // past the loading and the first rasters
            TimeFrames(state, [&] { game.RunFrame(); });
            game.Quit();
        }
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_Castle0Frame)->Unit(benchmark::kMillisecond)->UseRealTime();

// 30 bones fanned around a root, each showing a demo picture, all turning.
std::shared_ptr<const SkeletonData> ThirtyAttachments() {
    using Json = SkeletonData::Json;
    const char* pictures[] = {"Arm", "Hand", "Head", "BodyRed", "HatBlue", "EyesOpen"};
    Json bones = Json::array({{{"name", "root"}}});
    Json slots = Json::array(), skin = Json::object(), spin = Json::object();
    for (int i = 0; i < 30; ++i) {
        const std::string name = "b" + std::to_string(i);
        const float angle = static_cast<float>(i) * 12.0f;
        bones.push_back({{"name", name}, {"parent", "root"}, {"x", 1.6f * std::cos(angle * 0.01745f)},
                         {"y", 1.6f * std::sin(angle * 0.01745f)}, {"rotation", angle + 5}});
        slots.push_back({{"name", name}, {"bone", name}, {"attachment", "a"}});
        skin[name] = {{"a", {{"sprite", std::string("Skeletons/Demo/Images/") + pictures[i % 6] + ".svg"},
                             {"width", 1.0f}, {"height", 0.75f}}}};
        spin[name] = {{"rotate", Json::array({{{"time", 0}, {"angle", 0}}, {{"time", 2}, {"angle", 359}}})}};
    }
    Json file = {{"name", "Thirty"}, {"bones", bones}, {"slots", slots}, {"skins", {{"default", skin}}},
                 {"animations", {{"spin", {{"duration", 2}, {"bones", spin}}}}}};
    auto data = SkeletonData::FromJson(file);
    return data ? std::make_shared<const SkeletonData>(std::move(*data)) : nullptr;
}

void BM_Skeleton30Attachments(benchmark::State& state) {
    EngineOptions o;
    o.OpenAudio = false;
    Engine engine(o);
    World& world = engine.GetWorld();
    auto* camNode = world.CreateNode("Main Camera");
    camNode->SetTag("MainCamera");
    camNode->SetPosition({0, 0, -10});
    camNode->AddComponent<Camera>()->OrthographicSize = 6.4f;
    auto data = ThirtyAttachments();
    if (!data) {
        state.SkipWithError("the skeleton did not load");
        return;
    }
    auto* model = world.CreateNode("Model")->AddComponent<SkeletonAnimation>();
    model->SetSkeletonData(data);
    model->SetAnimation(0, "spin", true);
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
    TimeFrames(state, [&] { engine.Frame(1.0f / 60); });
    state.counters["draws"] = engine.GetRenderer().LastFrameStats().Commands;
}
BENCHMARK(BM_Skeleton30Attachments)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window figure only where a real display is there (not SDL's dummy driver).
bool HaveDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "dummy") return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    if (HaveDisplay()) benchmark::RegisterBenchmark("BM_PeerSceneWindow", BM_PeerSceneWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
