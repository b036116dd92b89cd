// Budget: BM_Instantiate60Nodes120Components under 300 us (a loaded 60-node template with
// 120 components copied into the world, fields and references set, Awake/OnEnable run).
// BM_Build60Nodes120Components (detached copy only) and BM_CloneLive60Nodes120Components
// (deep copy of a live tree with reference remapping) are shown for comparison.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Registry.h"
#include "engine/content/Resources.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

// Measures three ways of copying the same 60-node tree: instantiating its template into a world,
// building a detached copy, and cloning a live copy. The tree is written as JSON and compiled into
// a template, with two small component classes on each node that stand for a sprite and a game
// item. Their described fields link the JSON keys to members, so classes and enum have to be
// registered before the compile.
enum class BenchKind { ITEM, DOLL, TABLE };

class BenchSprite : public ComponentT<BenchSprite> {
public:
    std::string Sprite;
    Color Tint;
    int SortingOrder = 0;
    Vec2 Size;
    static void Describe(ClassBuilder<BenchSprite>& c) {
        c.Field("Sprite", &BenchSprite::Sprite)
            .Field("Tint", &BenchSprite::Tint)
            .Field("SortingOrder", &BenchSprite::SortingOrder)
            .Field("Size", &BenchSprite::Size);
    }
};

// Covers the kinds of field BenchSprite lacks: a flag, an enum, a list, and references to both
// nodes and a component.
class BenchItem : public ComponentT<BenchItem> {
public:
    int Level = 0;
    bool IsDrag = false;
    BenchKind Type = BenchKind::ITEM;
    std::vector<int> Steps;
    Ref<Node> Center;
    Ref<BenchSprite> Renderer;
    Ref<Node> Root;
    // Reads a reference, so the result depends on Center being set before Awake runs. An item with
    // index 7 has Level 7 % 5 = 2 and ends at 3 once Center is set.
    void Awake() override { Level += Center ? 1 : 0; }
    static void Describe(ClassBuilder<BenchItem>& c) {
        // These names must match the keys MakeNode writes for the class.
        c.Field("Level", &BenchItem::Level)
            .Field("IsDrag", &BenchItem::IsDrag)
            .Field("Type", &BenchItem::Type)
            .Field("Steps", &BenchItem::Steps)
            .Field("Center", &BenchItem::Center)
            .Field("Renderer", &BenchItem::Renderer)
            .Field("Root", &BenchItem::Root);
    }
};

// A room-like tree: a root, 11 groups of 4 items, each item with a child point.
ordered_json MakeNode(const std::string& name, int index, bool withPoint) {
    ordered_json node = {{"name", name}, {"position", {index * 0.5, -index * 0.25, 0}}, {"tag", "Item"}};
    node["components"] = ordered_json::array(
        {{{"class", "BenchSprite"}, {"Sprite", "Sprites/Room00/" + name + ".svg"}, {"Tint", "#FFEEDD"},
          {"SortingOrder", index}, {"Size", {1, 2}}},
         {{"class", "BenchItem"}, {"Level", index % 5}, {"IsDrag", true}, {"Type", "TABLE"}, {"Steps", {1, 2, 3}},
          {"Center", withPoint ? "Point" : "."}, {"Renderer", "#BenchSprite"}, {"Root", "/"}}});
    // The point is made without a point of its own, which ends the recursion. Its index may repeat
    // that of the next item: in the first group Item0 has 2, its point 3, and Item1 also 3.
    if (withPoint) node["children"] = ordered_json::array({MakeNode("Point", index + 1, false)});
    return node;
}

// Each benchmark calls this for itself, so the same enum and classes are registered again on every
// call.
std::shared_ptr<const Template> MakeTemplate() {
    Registry::AddEnum<BenchKind>("BenchKind", {{"ITEM", BenchKind::ITEM}, {"DOLL", BenchKind::DOLL}, {"TABLE", BenchKind::TABLE}});
    PLAYHOUSE_REGISTER_COMPONENT(BenchSprite);
    PLAYHOUSE_REGISTER_COMPONENT(BenchItem);
    ordered_json root = MakeNode("Room", 0, false);
    int index = 1;
    for (int g = 0; g < 11; ++g) {
        ordered_json group = MakeNode("Group" + std::to_string(g), index++, false);
        group["children"] = ordered_json::array();
        for (int i = 0; i < 2; ++i) group["children"].push_back(MakeNode("Item" + std::to_string(i), index++, true));
        // push_back stores a copy, so the group must have its items before it is added to the
        // root.
        root["children"].push_back(group);
    }
    // 1 + 11 * (1 + 2 * 2) = 56 nodes so far; four more plain items make 60.
    for (int i = 0; i < 4; ++i) root["children"].push_back(MakeNode("Extra" + std::to_string(i), index++, false));
    std::string error;
    auto t = Resources::Compile(root, "Bench/Room", error);
    if (!t) throw std::runtime_error(error);
    return t;
}

void BM_Instantiate60Nodes120Components(benchmark::State& state) {
    World world;
    auto t = MakeTemplate();
    // The figure is named after these counts, so a changed tree is reported as an error instead of
    // being timed under the wrong name.
    if (t->Nodes().size() != 60 || t->ComponentCount() != 120) {
        state.SkipWithError("template is not 60 nodes / 120 components");
        return;
    }
    for (auto _ : state) {
        Node* copy = Instantiate(*t);
        benchmark::DoNotOptimize(copy);
        // Outside the timing: a frame to start and then destroy the copy, as a game would.
        state.PauseTiming();
        world.Tick();
        // Removing each copy before the next one is made keeps the world the same size, so later
        // iterations do not run among leftovers of earlier ones.
        world.Destroy(copy);
        world.Tick();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate60Nodes120Components)->Unit(benchmark::kMicrosecond);

void BM_Build60Nodes120Components(benchmark::State& state) {
    auto t = MakeTemplate();
    for (auto _ : state) {
        // The tree goes out of scope at the end of each pass, inside the timing, so the figure
        // includes freeing the copy.
        auto tree = t->Build();
        benchmark::DoNotOptimize(tree.get());
    }
}
BENCHMARK(BM_Build60Nodes120Components)->Unit(benchmark::kMicrosecond);

void BM_CloneLive60Nodes120Components(benchmark::State& state) {
    World world;
    auto t = MakeTemplate();
    // Made once before the loop, so only the cloning is timed and every pass copies the same
    // source.
    Node* live = Instantiate(*t);
    for (auto _ : state) {
        auto tree = CloneTree(*live);
        benchmark::DoNotOptimize(tree.get());
    }
}
BENCHMARK(BM_CloneLive60Nodes120Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
