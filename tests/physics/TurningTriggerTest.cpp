// Turning trigger bodies of every shape kind give the same contacts and query results with
// the quick overlap verdicts and the sorted bounds as with Box2D's own test and tree alone.
#include "PhysicsFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PlacedPiece.h"
#include "engine/physics/PolygonCollider2D.h"

namespace physics_test {
namespace {

struct QuickPathsSwitch {
    explicit QuickPathsSwitch(bool on) { PlacedPiece::QuickPaths = on; }
    ~QuickPathsSwitch() { PlacedPiece::QuickPaths = true; }
};

template <class C>
C* Trigger(Node* n, Vec2 offset = {0, 0}) {
    auto* c = n->AddComponent<C>();
    c->SetOffset(offset);
    c->SetIsTrigger(true);
    return c;
}

// Rows of boxes, circles and polygons (one concave, on a scaled parent) turning at different
// rates next to each other, wobbling, past a solid floor; a turning box query every step.
std::vector<std::string> RunTurningScene(bool quick) {
    const QuickPathsSwitch verdicts(quick);
    std::vector<std::string> log;
    World world;
    Physics2D physics{world};
    std::vector<Node*> turning;
    auto body = [&](const std::string& name, Vec2 pos, Node* parent = nullptr) {
        Node* n = world.CreateNode(name, parent);
        n->SetPosition({pos.x, pos.y, 0});
        n->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        n->AddComponent<TriggerLog>(&log);
        turning.push_back(n);
        return n;
    };
    for (int i = 0; i < 6; ++i)
        Trigger<BoxCollider2D>(body("Box" + std::to_string(i), {i * 1.05f, 0}))->SetSize({1.0f, 0.5f});
    for (int i = 0; i < 4; ++i)
        Trigger<CircleCollider2D>(body("Ball" + std::to_string(i), {i * 0.95f, 0.8f}), {0.2f, 0})->SetRadius(0.3f);
    Trigger<PolygonCollider2D>(body("Wedge", {4.2f, 0.9f}))->SetPoints({{-0.4f, -0.3f}, {0.5f, -0.2f}, {0.0f, 0.45f}});
    Node* frame = body("Frame", {2.5f, -1.0f});
    frame->SetLocalScale({1.5f, 0.8f, 1});
    Node* ell = world.CreateNode("Ell", frame);
    ell->SetLocalPosition({0.3f, 0, 0});
    ell->AddComponent<TriggerLog>(&log);
    Trigger<PolygonCollider2D>(ell, {-0.5f, -0.5f})->SetPoints({{0, 0}, {1.2f, 0}, {1.2f, 0.3f}, {0.3f, 0.3f}, {0.3f, 1.2f}, {0, 1.2f}});
    Node* floor = world.CreateNode("Floor");
    floor->SetPosition({2.5f, -2.0f, 0});
    floor->AddComponent<BoxCollider2D>()->SetSize({8, 0.6f});
    floor->AddComponent<TriggerLog>(&log);

    std::vector<Collider2D*> hits;
    for (int step = 0; step < 240; ++step) {
        for (size_t i = 0; i < turning.size(); ++i) {
            Node* n = turning[i];
            n->SetRotation(static_cast<float>(step) * (2.5f + static_cast<float>(i) * 1.7f));
            const Vec3 p = n->Position();
            n->SetPosition({p.x + 0.004f * std::sin(static_cast<float>(step) * 0.05f + static_cast<float>(i)), p.y, 0});
        }
        physics.Step();
        physics.OverlapBoxAll({static_cast<float>(step % 60) * 0.1f - 0.5f, 0.4f}, {0.3f, 1.1f},
                              static_cast<float>(step) * 7, Layers::ALL, hits);
        std::string found = "query";
        for (Collider2D* c : hits) found += " " + c->GetNode().Name();
        log.push_back(found);
    }
    return log;
}

TEST(TurningTriggers, QuickPathsChangeNoEventAndNoQueryResult) {
    const std::vector<std::string> quick = RunTurningScene(true);
    const std::vector<std::string> box2d = RunTurningScene(false);
    EXPECT_EQ(quick, box2d);
    // The scene does make and end contacts of every kind.
    size_t enters = 0, exits = 0;
    for (const std::string& line : box2d) {
        enters += line.find('+') != std::string::npos;
        exits += line.find('-') != std::string::npos;
    }
    EXPECT_GT(enters, 100u);
    EXPECT_GT(exits, 100u);
    for (const char* pair : {"Box0+Box1", "Ball0+Box0", "Ball2+Ball3", "Box4+Wedge", "Ball3+Ell", "Ell+Floor"})
        EXPECT_NE(std::find(box2d.begin(), box2d.end(), pair), box2d.end()) << pair;
}

}  // namespace
}  // namespace physics_test
