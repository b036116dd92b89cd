// Budget: BM_Frame500Nodes50Tweens under 100 us (one World::Tick: 500 nodes with a per-frame
// step each, 50 running tweens, a few parked routines and delayed calls).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/Routines.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"

namespace {

// A small per-frame step like a room item's: read the transform, nudge it back and forth.
class Bobber : public engine::ComponentT<Bobber> {
public:
    // Seconds summed since the first Update; each Bobber starts at 0, so all of them move in step.
    float Phase = 0;
    void Update() override {
        Phase += engine::World::Get().Clock().DeltaTime;
        engine::Vec3 p = GetNode().LocalPosition();
        // Keeps only the fraction of Phase, so y climbs from 0 towards 0.01 and drops back once a
        // second: a Phase of 2.25 gives 0.0025. This replaces the y set at creation, while x is
        // kept for the tweens that move it.
        p.y = (Phase - static_cast<float>(static_cast<int>(Phase))) * 0.01f;
        GetNode().SetLocalPosition(p);
    }
};

// Never finishes, so the number of parked routines holds steady; the node must outlive it.
engine::Routine Blink(engine::Node* node) {
    for (;;) {
        co_await engine::WaitSeconds(0.5f);
        node->SetLayer(node->Layer() == 0 ? 1 : 0);
    }
}

void BM_Frame500Nodes50Tweens(benchmark::State& state) {
    // Declared first, so it is destroyed last, after the three systems constructed on it.
    engine::World world;
    engine::Routines routines(world);
    engine::DelayedCalls delayed(world);
    engine::tween::Tweens tweens(world);
    engine::Node* room = world.CreateNode("Room");
    std::vector<engine::Node*> nodes;
    for (int i = 0; i < 500; ++i) {
        engine::Node* n = world.CreateNode("Item" + std::to_string(i), room);
        // Twenty to a row: item 45 lands in column 5, row 2, at x 1.5, y 1.0.
        n->SetLocalPosition({static_cast<float>(i % 20) * 0.3f, static_cast<float>(i / 20) * 0.5f, 0});
        n->AddComponent<Bobber>();
        nodes.push_back(n);
    }
    using engine::tween::Ease;
    using engine::tween::LoopType;
    for (int i = 0; i < 50; ++i) {
        engine::Node* n = nodes[static_cast<size_t>(i * 10)];
        // Gives 17 scales, 17 moves and 16 turns; the endless loops keep all 50 running however
        // many iterations are timed.
        switch (i % 3) {
            case 0: engine::tween::DOScale(n, 1.15f, 0.5f).SetLoops(-1, LoopType::Yoyo); break;
            case 1: engine::tween::DOLocalMoveX(n, 3, 2.5f).SetEase(Ease::Linear).SetLoops(-1); break;
            default: engine::tween::DORotate(n, -720, 1).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
        }
    }
    for (int i = 0; i < 20; ++i) {
        engine::StartRoutine(nodes[static_cast<size_t>(i)]->GetComponent<Bobber>(), Blink(nodes[static_cast<size_t>(i)]));
    }
    world.Tick();  // first frame runs Start of every component
    for (auto _ : state) {
        world.Tick();
        benchmark::ClobberMemory();
    }
    // Read after the timed loop, to show the load was still there at the end.
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    state.counters["routines"] = static_cast<double>(routines.RunningCount());
}
BENCHMARK(BM_Frame500Nodes50Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
