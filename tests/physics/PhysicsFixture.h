#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/World.h"

namespace physics_test {

using namespace engine;

// Writes "<own node>+<other node>" on enter and "<own node>-<other node>" on exit.
class TriggerLog : public ComponentT<TriggerLog> {
public:
    explicit TriggerLog(std::vector<std::string>* log = nullptr) : Log(log) {}
    void OnTriggerEnter2D(Collider2D& other) override { Log->push_back(GetNode().Name() + "+" + other.GetNode().Name()); }
    void OnTriggerExit2D(Collider2D& other) override { Log->push_back(GetNode().Name() + "-" + other.GetNode().Name()); }
    std::vector<std::string>* Log;
};

class PhysicsTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the world, whose teardown may still log
    World world;
    Physics2D physics{world};

    // A node at `pos` with a box collider, an optional body and a trigger logger.
    Node* Box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, bool trigger = true,
              std::optional<RigidbodyType2D> body = std::nullopt, Node* parent = nullptr) {
        Node* n = world.CreateNode(name, parent);
        n->SetPosition({pos.x, pos.y, 0});
        if (body) {
            auto* rb = n->AddComponent<Rigidbody2D>();
            rb->SetBodyType(*body);
        }
        auto* c = n->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        n->AddComponent<TriggerLog>(&log);
        return n;
    }

    static std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
        std::vector<std::string> out;
        for (auto* c : hits) out.push_back(c->GetNode().Name());
        return out;
    }

    // Runs frames until at least one more fixed step has run.
    void StepFrames(int steps = 1) {
        const uint64_t target = physics.StepCount() + static_cast<uint64_t>(steps);
        while (physics.StepCount() < target) world.Tick();
    }
};

}  // namespace physics_test
