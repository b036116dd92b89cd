#include "PhysicsFixture.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Layers.h"

namespace physics_test {

using Names_ = std::vector<std::string>;

TEST_F(PhysicsTest, PointQueryReturnsEveryContainingColliderInCreationOrder) {
    Box("Wall", {0, 0}, {4, 4}, false);
    Box("Mirror", {0.5f, 0}, {1, 1}, true);
    Node* table = Box("Table", {-0.5f, 0}, {2, 1}, true, RigidbodyType2D::Kinematic);
    Box("Far", {10, 0}, {1, 1}, true);
    // Moved after the others were made: the order stays the creation order.
    table->SetPosition({0.2f, 0, 0});
    EXPECT_EQ(Names(physics.OverlapPointAll({0.4f, 0.1f})), (Names_{"Wall", "Mirror", "Table"}));
    EXPECT_EQ(Names(physics.OverlapPointAll({1.9f, 1.9f})), (Names_{"Wall"}));
    EXPECT_EQ(Names(physics.OverlapPointAll({2, 2})), (Names_{"Wall"}));  // edges count
    EXPECT_TRUE(physics.OverlapPointAll({2.1f, 0}).empty());
    EXPECT_EQ(physics.OverlapPoint({0.4f, 0.1f})->GetNode().Name(), "Wall");
}

TEST_F(PhysicsTest, QueriesSkipDisabledInactiveAndMaskedColliders) {
    Node* a = Box("A", {0, 0});
    Node* b = Box("B", {0, 0});
    Node* c = Box("C", {0, 0});
    Node* d = Box("D", {0, 0});
    b->GetComponent<BoxCollider2D>()->SetEnabled(false);
    c->SetActive(false);
    d->SetLayer(Layers::NameToLayer("Layer2"));
    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (Names_{"A", "D"}));
    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0}, Layers::Mask(Layers::NameToLayer("Layer2")))), (Names_{"D"}));
    EXPECT_EQ(Names(physics.OverlapBoxAll({0, 0}, {1, 1}, 0, Layers::Mask(Layers::DEFAULT))), (Names_{"A"}));
    c->SetActive(true);
    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (Names_{"A", "C", "D"}));
    (void)a;
}

TEST_F(PhysicsTest, BoxQueryFindsOverlapsIncludingRotatedBoxes) {
    Box("Left", {-2, 0});
    Box("Right", {2, 0});
    Node* round = world.CreateNode("Round");
    round->SetPosition({0, 2, 0});
    round->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    EXPECT_EQ(Names(physics.OverlapBoxAll({0, 0}, {3.2f, 0.2f})), (Names_{"Left", "Right"}));
    EXPECT_EQ(Names(physics.OverlapBoxAll({0, 0}, {2.8f, 0.2f})), Names_{});
    // A thin bar from the centre towards the upper right, turned 45 degrees, reaches the disc only.
    EXPECT_EQ(Names(physics.OverlapBoxAll({0.7f, 0.7f}, {3.0f, 0.1f}, 45)), Names_{});
    EXPECT_EQ(Names(physics.OverlapBoxAll({0, 1}, {0.1f, 2.2f}, 0)), (Names_{"Round"}));
    EXPECT_EQ(Names(physics.OverlapBoxAll({0, 1}, {0.1f, 2.2f}, 90)), Names_{});
    // A box of zero size acts as a point.
    EXPECT_EQ(Names(physics.OverlapBoxAll({2, 0}, {0, 0})), (Names_{"Right"}));
}

TEST_F(PhysicsTest, ShapesFollowScaleRotationAndOffset) {
    Node* parent = world.CreateNode("Parent");
    parent->SetLocalScale({2, 1, 1});
    Node* n = Box("Child", {0, 0}, {1, 1}, true, std::nullopt, parent);
    auto* box = n->GetComponent<BoxCollider2D>();
    box->SetOffset({1, 0});  // scaled with the node: the box spans x in [1, 3]
    EXPECT_EQ(Names(physics.OverlapPointAll({2.9f, 0})), (Names_{"Child"}));
    EXPECT_TRUE(physics.OverlapPointAll({0.9f, 0}).empty());
    const Rect r = box->Bounds();
    EXPECT_NEAR(r.xMin, 1, 1e-5);
    EXPECT_NEAR(r.xMax, 3, 1e-5);
    EXPECT_NEAR(r.yMax, 0.5f, 1e-5);

    n->SetLocalRotation(90);  // offset turns with the node: now x in [-0.5, 0.5], y in [1, 3]
    EXPECT_EQ(Names(physics.OverlapPointAll({0, 2.9f})), (Names_{"Child"}));
    EXPECT_TRUE(box->OverlapPoint({0, 2.9f}));
    EXPECT_FALSE(box->OverlapPoint({2.9f, 0}));

    parent->SetLocalScale({0, 0, 1});  // a popping-in object touches nothing
    EXPECT_TRUE(physics.OverlapPointAll({0, 0}).empty());
    EXPECT_FALSE(box->HasShape());
}

TEST_F(PhysicsTest, ConcaveAndDegeneratePolygons) {
    Node* n = world.CreateNode("L");
    auto* poly = n->AddComponent<PolygonCollider2D>();
    // An L: the notch at the upper right is outside. Given clockwise on purpose.
    poly->SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
    EXPECT_EQ(physics.OverlapPointAll({0.5f, 1.5f}).size(), 1u);
    EXPECT_EQ(physics.OverlapPointAll({1.5f, 0.5f}).size(), 1u);
    EXPECT_TRUE(physics.OverlapPointAll({1.5f, 1.5f}).empty());
    EXPECT_EQ(physics.OverlapBoxAll({1.5f, 1.5f}, {0.5f, 0.5f}).size(), 0u);

    // Twelve corners of a circle-ish convex outline: more than one Box2D polygon.
    std::vector<Vec2> ring;
    for (int i = 0; i < 12; ++i) ring.push_back({std::cos(i * 0.5236f) * 3 + 10, std::sin(i * 0.5236f) * 3});
    poly->SetPoints(ring);
    EXPECT_EQ(physics.OverlapPointAll({10, 2.5f}).size(), 1u);
    EXPECT_EQ(physics.OverlapPointAll({12.5f, 0}).size(), 1u);
    EXPECT_TRUE(physics.OverlapPointAll({1.5f, 0.5f}).empty());

    for (auto bad : {std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}, std::vector<Vec2>{{0, 0}, {1, 0}},
                     std::vector<Vec2>{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}) {
        poly->SetPoints(bad);
        EXPECT_FALSE(poly->HasShape());
        EXPECT_TRUE(physics.OverlapPointAll({0, 0}).empty());
        EXPECT_TRUE(physics.OverlapBoxAll({1, 1}, {5, 5}).empty());
    }
    poly->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});  // a bow tie: its hull is used
    EXPECT_EQ(physics.OverlapPointAll({1, 0.2f}).size(), 1u);
}

TEST_F(PhysicsTest, BadQueryInputFindsNothing) {
    Box("A", {0, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(physics.OverlapPointAll({nan, 0}).empty());
    EXPECT_TRUE(physics.OverlapBoxAll({0, 0}, {nan, 1}).empty());
    EXPECT_EQ(physics.OverlapBoxAll({0, 0}, {-1, -1}).size(), 1u);  // negative sizes count by magnitude
}

}  // namespace physics_test
