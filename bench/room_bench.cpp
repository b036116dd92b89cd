// Room play figures: entering castle 0 (templates and a save file holding every record),
// saving it, and one release over the most crowded spot; entering it from a damaged file
// whose every record names a wrong parent, and the heap that costs beyond a clean entry.
// Budgets: BM_EnterCastle0 5 ms, BM_SaveCastle0 3 ms, BM_ReleaseCrowdedSpot 50 us,
// BM_DollReleaseCrowdedSpot 100 us (a dressed doll's whole release sequence),
// BM_EnterCastle0EveryParentWrong 10 ms, BM_EnterCastle0EveryParentWrongHeap 40 MB more.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <atomic>
#include <malloc.h>
#include <memory>
#include <new>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/content/Resources.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "room/GamesManager.h"
#include "room/Item.h"
#include "room/Room.h"
#include "room/RoomComponents.h"
#include "room/RoomSaveFile.h"
#include "engine/store/Files.h"

#include "RoomBenchScene.h"

// Heap in use and its peak, counted by every allocation of this program.
namespace heap {
std::atomic<size_t> inUse{0}, peak{0};
void Add(void* p) {
    if (!p) return;
    const size_t now = inUse.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    size_t seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}
void Remove(void* p) {
    if (p) inUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
}
// Resets the peak to what is in use now and returns that.
size_t StartPeak() {
    const size_t now = inUse.load();
    peak.store(now);
    return now;
}
}  // namespace heap

// Out of line, so the compiler does not pair the malloc and free inside with new and delete.
__attribute__((noinline)) void* operator new(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    heap::Add(p);
    return p;
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    heap::Remove(p);
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept {
    heap::Remove(p);
    std::free(p);
}

namespace {

namespace fs = std::filesystem;

constexpr const char* ROOM_TEMPLATE = "Rooms/Room00";
constexpr const char* ROOM_TEMPLATE_FILE = "Rooms/Room00.json";

// The room scene of bench/RoomBenchScene.h with castle 0 as the manager's one room. Castle
// 0 comes from the shipped content when it has its item templates, else from the test fixtures.
struct Scene : bench::RoomScene {
    std::string label = "castle 0";

    // The shipped castle 0 when every one of its templates loads, else the test fixtures.
    static bool ShippedCastleLoads() {
        const fs::path content = engine::Resources::ContentRoot();
        if (!fs::exists(content / "DataInRoom/DataRoom00/index.json") || !fs::exists(content / ROOM_TEMPLATE_FILE))
            return false;
        const auto level = spdlog::get_level();
        spdlog::set_level(spdlog::level::off);
        const auto templates = engine::Resources::LoadAll("DataInRoom/DataRoom00");
        const bool room = engine::Resources::Load(ROOM_TEMPLATE) != nullptr;
        spdlog::set_level(level);
        if (templates.empty() || !room) return false;
        for (const auto& t : templates)
            if (!t) return false;
        return true;
    }

    Scene() : bench::RoomScene("playhouse-bench") {
        static const bool shipped = ShippedCastleLoads();  // asked once: later scenes run on the root chosen here
        if (!shipped) {
            engine::Resources::SetContentRoot(fs::path(__FILE__).parent_path().parent_path() / "tests/fixtures/room");
            label = "fixture castle";
        }
        manager->RoomData = {engine::TemplateRef(ROOM_TEMPLATE)};
    }
    void Open() {
        manager->LoadDataRoom(0);
        for (int i = 0; i < 8; ++i) world->Tick();
    }
};

void BM_EnterCastle0(benchmark::State& state) {
    Scene scene;
    scene.Open();
    scene.manager->SaveDataRoom();  // a file with every record
    for (auto _ : state) {
        scene.manager->LoadRoom(0);
        benchmark::DoNotOptimize(scene.manager->CurrentRoom.Get());
    }
    state.counters["items"] = static_cast<double>(scene.manager->ListItem.size());
    state.SetLabel(scene.label);
}
BENCHMARK(BM_EnterCastle0)->Unit(benchmark::kMillisecond);

// Castle 0's file with every record's parent pointing at the next item: cycles, chains,
// floors and walls as parents, all at once.
void WriteEveryParentWrong(Scene& scene) {
    const std::string path = scene.manager->CurrentRoom->saveFileItemCreated;
    auto data = RoomSaveFile::Parse(engine::Files::ReadFile(path).value_or(""));
    if (!data) return;
    auto& records = data->AllStoredData;
    for (size_t i = 0; i < records.size(); ++i) records[i].IdParent = static_cast<int>((i + 1) % records.size());
    engine::Files::AtomicWrite(path, RoomSaveFile::Serialize(*data));
}

// The load and the frames that settle it (the parents are hung 0.1 s later).
void EnterAndSettle(Scene& scene) {
    scene.manager->LoadRoom(0);
    for (int i = 0; i < 8; ++i) scene.world->Tick();
}

void BM_EnterCastle0EveryParentWrong(benchmark::State& state) {
    Scene scene;
    spdlog::set_level(spdlog::level::off);  // every record is logged as mended
    scene.Open();
    scene.manager->SaveDataRoom();
    WriteEveryParentWrong(scene);
    for (auto _ : state) EnterAndSettle(scene);
    state.SetLabel(scene.label);
}
BENCHMARK(BM_EnterCastle0EveryParentWrong)->Unit(benchmark::kMillisecond);

// Peak heap of entering from the damaged file, beyond the peak of entering from a clean one.
void BM_EnterCastle0EveryParentWrongHeap(benchmark::State& state) {
    Scene scene;
    spdlog::set_level(spdlog::level::off);
    scene.Open();
    scene.manager->SaveDataRoom();
    EnterAndSettle(scene);  // warm caches
    size_t clean = 0, damaged = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.manager->SaveDataRoom();
        state.ResumeTiming();
        size_t base = heap::StartPeak();
        EnterAndSettle(scene);
        clean = std::max(clean, heap::peak.load() - base);
        state.PauseTiming();
        WriteEveryParentWrong(scene);
        state.ResumeTiming();
        base = heap::StartPeak();
        EnterAndSettle(scene);
        damaged = std::max(damaged, heap::peak.load() - base);
    }
    const double extra = damaged > clean ? static_cast<double>(damaged - clean) : 0.0;
    state.counters["peak_MB"] = extra / (1024.0 * 1024.0);
    state.counters["clean_MB"] = static_cast<double>(clean) / (1024.0 * 1024.0);
    state.SetLabel(scene.label);
}
BENCHMARK(BM_EnterCastle0EveryParentWrongHeap)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveCastle0(benchmark::State& state) {
    Scene scene;
    scene.Open();
    for (auto _ : state) benchmark::DoNotOptimize(scene.manager->CurrentRoom->SaveAllData());
    state.SetLabel(scene.label);
}
BENCHMARK(BM_SaveCastle0)->Unit(benchmark::kMillisecond);

Item* Crowd(Scene& s, const std::string& name, engine::Vec3 pos, int level, const char* tag, const char* layer,
            engine::Vec2 size) {
    engine::Node* n = s.world->CreateNode(name);
    n->SetTag(tag);
    n->SetLayer(engine::Layers::NameToLayer(layer));
    n->SetPosition(pos);
    auto* r = n->AddComponent<engine::SpriteRenderer>();
    const int px = int(size.x * 100), py = int(size.y * 100);
    r->SetSprite(engine::Sprite::Create(
        engine::Texture::FromPixels(px, py, std::vector<uint8_t>(size_t(px) * py * 4, 255)), 100));
    n->AddComponent<engine::Rigidbody2D>()->SetIsKinematic(true);
    auto* box = n->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    auto* item = n->AddComponent<Item>();
    item->Level = level;
    item->IsDrag = true;
    item->cam = s.camera;
    return item;
}

void BM_ReleaseCrowdedSpot(benchmark::State& state) {
    Scene scene;
    scene.Open();
    // The busiest spot of a room: a table with plates and cups on it, a tray, chairs, the
    // walls and floor behind, all under the release point.
    std::vector<Item*> crowd;
    crowd.push_back(Crowd(scene, "Wall", {0, 2, 5}, 0, "BG", "Default", {8, 8}));
    crowd.push_back(Crowd(scene, "Floor", {0, 1, 4}, 0, "Ground", "Default", {8, 2}));
    crowd.push_back(Crowd(scene, "BenchTable", {0, 2, 0}, 3, "Shelf", "Layer2", {4, 3}));
    crowd.push_back(Crowd(scene, "BenchTray", {0, 2, 0}, 2, "Tray", "Layer3", {2, 2}));
    for (int k = 0; k < 12; ++k)
        crowd.push_back(Crowd(scene, "Thing" + std::to_string(k), {-1.5f + 0.25f * k, 1.5f + 0.1f * k, 0}, 1,
                              "Untagged", "Default", {0.8f, 0.8f}));
    Item* cup = Crowd(scene, "BenchCup", {0, 2, 0}, 1, "Untagged", "Default", {0.6f, 0.6f});
    scene.manager->ListItem.clear();
    int id = 0;
    for (Item* i : crowd) {
        i->SetId(id++);
        scene.manager->ListItem.emplace_back(i);
    }
    cup->SetId(id);
    scene.manager->ListItem.emplace_back(cup);
    engine::PointerEvent e;
    const engine::Vec3 s = scene.camera->WorldToScreenPoint({0, 2, 0});
    e.Position = {s.x, s.y};
    for (auto _ : state) {
        state.PauseTiming();
        cup->OnPointerDown(e);
        cup->GetNode().SetPosition({0.1f, 2, 0});
        state.ResumeTiming();
        cup->OnPointerUp(e);
    }
}
BENCHMARK(BM_ReleaseCrowdedSpot)->Unit(benchmark::kMicrosecond);

// A dressed doll of castle 0 let go over the room's most crowded spot: the item centre with
// the most colliders under it (ray, box and foot checks, seat search, layering).
void BM_DollReleaseCrowdedSpot(benchmark::State& state) {
    Scene scene;
    scene.Open();
    Item* doll = nullptr;
    for (const auto& ref : scene.manager->ListItem)
        if (Item* i = ref.Get(); i && i->Type == Configs::ITEM_DATA_TYPE::DOLL && i->IsDrag && i->IdParent == Item::NO_ID) {
            doll = i;
            break;
        }
    if (!doll) {
        state.SkipWithError("no free doll in castle 0");
        return;
    }
    engine::Vec3 spot{0, 0, 0};
    size_t most = 0;
    for (const auto& ref : scene.manager->ListItem) {
        const Item* i = ref.Get();
        if (!i || i == doll || !i->NodePtr()) continue;
        const engine::Vec3 p = i->GetNode().Position();
        if (p.x < Item::MIN_X || p.x > Item::MAX_X || p.y < Item::MIN_Y || p.y > Item::MAX_Y) continue;
        const size_t n = scene.physics->OverlapPointAll(p.XY()).size();
        if (n > most) {
            most = n;
            spot = p;
        }
    }
    const engine::Vec3 home = doll->GetNode().Position();
    engine::PointerEvent e;
    const engine::Vec3 at = scene.camera->WorldToScreenPoint(spot);
    e.Position = {at.x, at.y};
    for (auto _ : state) {
        state.PauseTiming();
        doll->GetNode().SetPosition(home);
        doll->OnPointerDown(e);
        doll->GetNode().SetPosition({spot.x, spot.y, home.z});
        state.ResumeTiming();
        doll->OnPointerUp(e);
    }
    state.counters["colliders"] = static_cast<double>(most);
    state.SetLabel(scene.label);
}
BENCHMARK(BM_DollReleaseCrowdedSpot)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
