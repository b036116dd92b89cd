// Physics query and trigger-pass costs on a room-sized scene of 300 colliders, and the physics
// of the peer draw scene (bench/draw_bench.cpp) alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

// 300 trigger boxes on a 15 x 20 grid (about a room: x in [-3.5, 3.5], y in [-5, 25]),
// each overlapping its neighbours a little, every fifth on a kinematic body.
struct Room {
    World world;
    Physics2D physics{world};
    std::vector<Node*> items;

    Room() {
        for (int i = 0; i < 300; ++i) {
            Node* n = world.CreateNode("Item");
            n->SetPosition({-3.5f + (i % 15) * 0.5f, -5.0f + (i / 15) * 1.5f, 0});
            if (i % 5 == 0) n->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            auto* box = n->AddComponent<BoxCollider2D>();
            box->SetSize({0.8f, 1.6f});
            box->SetIsTrigger(true);
            items.push_back(n);
        }
        physics.SyncTransforms();
        physics.Step();
    }
};

void BM_PointQuery300(benchmark::State& state) {
    Room room;
    std::vector<Collider2D*> hits;
    int i = 0;
    for (auto _ : state) {
        const Vec2 p{-3.0f + (i % 13) * 0.47f, -4.0f + (i % 19) * 1.4f};
        room.physics.OverlapPointAll(p, Layers::ALL, hits);
        benchmark::DoNotOptimize(hits.data());
        ++i;
    }
}
BENCHMARK(BM_PointQuery300);

void BM_BoxQuery300(benchmark::State& state) {
    Room room;
    std::vector<Collider2D*> hits;
    int i = 0;
    for (auto _ : state) {
        const Vec2 c{-3.0f + (i % 13) * 0.47f, -4.0f + (i % 19) * 1.4f};
        room.physics.OverlapBoxAll(c, {1.0f, 1.8f}, 0, Layers::ALL, hits);
        benchmark::DoNotOptimize(hits.data());
        ++i;
    }
}
BENCHMARK(BM_BoxQuery300);

// One fixed step with its trigger pass while 20 kinematic items are moved by code.
void BM_TriggerPass300Moved20(benchmark::State& state) {
    Room room;
    std::vector<Node*> movers;
    for (size_t i = 0; i < room.items.size() && movers.size() < 20; i += 15) movers.push_back(room.items[i]);
    int frame = 0;
    for (auto _ : state) {
        const float dx = (frame % 2 == 0) ? 0.3f : -0.3f;
        for (Node* n : movers) {
            const Vec3 p = n->Position();
            n->SetPosition({p.x + dx, p.y, p.z});
        }
        room.physics.Step();
        ++frame;
    }
}
BENCHMARK(BM_TriggerPass300Moved20);

// The main-thread physics of a peer-scene frame without the drawing: 150 kinematic trigger
// boxes, all turned every step, one moved, one box query, one fixed step.
void BM_PeerScenePhysicsStep(benchmark::State& state) {
    World world;
    Physics2D physics{world};
    std::vector<Node*> items;
    for (int i = 0; i < 150; ++i) {
        Node* n = world.CreateNode("Item");
        n->SetPosition({-3.0f + static_cast<float>(i % 10) * 0.66f, -5.8f + static_cast<float>(i / 10) * 0.8f, 0});
        n->SetRotation(static_cast<float>(i * 7 % 360) + 3);
        n->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* box = n->AddComponent<BoxCollider2D>();
        box->SetSize({1.28f, 0.96f});
        box->SetIsTrigger(true);
        items.push_back(n);
    }
    std::vector<Collider2D*> hits;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        Node* moved = items[static_cast<size_t>(frame % 150)];
        const Vec3 p = moved->Position();
        moved->SetPosition({p.x, p.y + ((frame / 150) % 2 ? -0.01f : 0.01f), 0});
        for (size_t i = 0; i < items.size(); ++i) items[i]->SetRotation(static_cast<float>((i * 7 + frame) % 360) + 3);
        physics.OverlapBoxAll({static_cast<float>(frame % 7) - 3, 0}, {1, 1}, 0, Layers::ALL, hits);
        physics.Step();
    }
}
BENCHMARK(BM_PeerScenePhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
