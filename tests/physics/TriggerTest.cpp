/*
 * Moves, disables, destroys and drops boxes in a small world and compares the enter and exit
 * callbacks that arrive with an expected list. The fixture's Box gives each node a logger that
 * writes to one shared log; tests with several phases clear it in between, as it keeps growing.
 * Time advances through StepFrames or world.Tick, and events caused by movement arrive only once a
 * fixed step has run. Two small components act from inside the enter callback, one destroying the
 * other node and one stopping its own body. Further tests cover the step rate, falling and resting
 * bodies, and components older than the physics world.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CircleCollider2D.h"

namespace physics_test {

using Log = std::vector<std::string>;
constexpr auto KIN = RigidbodyType2D::Kinematic;
constexpr auto DYN = RigidbodyType2D::Dynamic;
constexpr auto STAT = RigidbodyType2D::Static;

// An empty body means the node gets no Rigidbody2D at all, which is a separate case from a body of
// type Static. Events says whether both sides should hear about the overlap.
struct PairCase {
    const char* Name;
    std::optional<RigidbodyType2D> BodyA, BodyB;
    bool TriggerA, TriggerB;
    bool Events;
};

// Each parameter runs with a fresh world and an empty log.
class TriggerPairs : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// A moves onto B by code, then away again.
TEST_P(TriggerPairs, EnterAndExitWhenAllowed) {
    const PairCase& c = GetParam();
    Node* a = Box("A", {-5, 0}, {1, 1}, c.TriggerA, c.BodyA);
    Box("B", {0, 0}, {1, 1}, c.TriggerB, c.BodyB);
    StepFrames();
    EXPECT_TRUE(log.empty());

    // A now spans x from 0 to 1 and B from -0.5 to 0.5, so they overlap by half a unit.
    a->SetPosition({0.5f, 0.2f, 0});
    StepFrames();
    // A was created first, so its line comes first. Both sides are told even where only one of
    // them is a trigger.
    EXPECT_EQ(log, (c.Events ? Log{"A+B", "B+A"} : Log{}));
    log.clear();
    StepFrames(3);  // staying inside sends nothing more
    EXPECT_TRUE(log.empty());

    a->SetPosition({5, 0, 0});
    StepFrames();
    EXPECT_EQ(log, (c.Events ? Log{"A-B", "B-A"} : Log{}));
}

// The rows add up to one rule: events need at least one trigger and at least one body that is not
// static. Row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bodies, TriggerPairs,
    ::testing::Values(PairCase{"KinematicStatic", KIN, std::nullopt, true, false, true},
                      PairCase{"StaticTriggerKinematicSolid", std::nullopt, KIN, true, false, true},
                      PairCase{"KinematicKinematic", KIN, KIN, true, true, true},
                      PairCase{"DynamicStatic", DYN, std::nullopt, true, false, true},
                      PairCase{"StaticStatic", std::nullopt, std::nullopt, true, true, false},
                      PairCase{"StaticTypedBodies", STAT, STAT, true, true, false},
                      PairCase{"NoTrigger", KIN, KIN, false, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PhysicsTest, ChildOfMovedParentEntersAndBodyMovesItsChildCollider) {
    Node* parent = world.CreateNode("Parent");
    // The body sits on the parent, which has no collider. Neither box has a body of its own, so
    // the events below can only come about if the sensor counts as part of this one.
    parent->AddComponent<Rigidbody2D>()->SetBodyType(KIN);
    Box("Sensor", {-10, 0}, {1, 1}, true, std::nullopt, parent);
    Box("Ground", {0, 0}, {1, 1}, true);
    StepFrames();
    parent->SetPosition({10, 0, 0});  // the sensor is now at (0, 0)
    StepFrames();
    EXPECT_EQ(log, (Log{"Sensor+Ground", "Ground+Sensor"}));
    EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (std::vector<std::string>{"Sensor", "Ground"}));
}

// Both boxes are triggers and overlap from the start, but Status has no body and belongs to its
// parent's.
TEST_F(PhysicsTest, CollidersOfOneBodyNeverPair) {
    Node* doll = Box("Doll", {0, 0}, {2, 2}, true, KIN);
    Box("Status", {0, 0}, {1, 1}, true, std::nullopt, doll);
    StepFrames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, KinematicVelocityMovesIntoTrigger) {
    Node* a = Box("A", {-3, 0}, {1, 1}, true, KIN);
    Box("B", {0, 0}, {1, 1}, true);
    a->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    // The facing edges start 2 units apart, which takes 0.4 seconds at speed 5, or about 24
    // frames; 30 leave some slack. The loop stops at the first event.
    for (int i = 0; i < 30 && log.empty(); ++i) world.Tick();
    EXPECT_EQ(log, (Log{"A+B", "B+A"}));
    EXPECT_GT(a->Position().x, -2.0f);
    EXPECT_FLOAT_EQ(a->Position().y, 0);
}

TEST_F(PhysicsTest, DisableAndDeactivateSendExitsAtOnceToBothSides) {
    Node* a = Box("A", {0, 0}, {1, 1}, true, KIN);
    Node* b = Box("B", {0.3f, 0}, {1, 1}, true);
    StepFrames();
    ASSERT_EQ(log.size(), 2u);
    log.clear();

    b->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(log, (Log{"A-B", "B-A"}));  // no step needed
    log.clear();
    // The disabled collider is gone from queries at once as well, although its box covers this
    // point.
    EXPECT_TRUE(physics.OverlapPointAll({0.3f, 0}) == std::vector<Collider2D*>{a->GetComponent<BoxCollider2D>()});

    // Unlike the exit, the new enter waits for a step.
    b->GetComponent<BoxCollider2D>()->SetEnabled(true);
    StepFrames();
    EXPECT_EQ(log, (Log{"A+B", "B+A"}));
    log.clear();

    // A's own logger still hears the exit although its node is being switched off.
    a->SetActive(false);
    EXPECT_EQ(log, (Log{"A-B", "B-A"}));
    log.clear();
    // The exits were already sent, so the next steps must not repeat them.
    StepFrames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, DestroySendsExitsToTheOtherSideOnly) {
    Box("A", {0, 0}, {1, 1}, true, KIN);
    Node* b = Box("B", {0.3f, 0}, {1, 1}, true);
    // B and C overlap too but have no body between them, so only their pairs with A count.
    Node* c = Box("C", {-0.3f, 0}, {1, 1}, true);
    StepFrames();
    log.clear();

    world.Destroy(b);
    EXPECT_TRUE(log.empty());  // deferred to the end of the frame
    world.Tick();
    // B's side stays silent because it is the one being destroyed.
    EXPECT_EQ(log, (Log{"A-B"}));
    log.clear();

    // Only the collider goes; node C and its logger remain, yet C gets no exit.
    world.DestroyImmediate(c->GetComponent<BoxCollider2D>());
    EXPECT_EQ(log, (Log{"A-C"}));
    EXPECT_EQ(physics.ColliderCount(), 1u);
}

TEST_F(PhysicsTest, RemovingTheOnlyBodyEndsTheContactAtTheNextStep) {
    Node* a = Box("A", {0, 0}, {1, 1}, true, KIN);
    Box("B", {0.3f, 0}, {1, 1}, true);
    StepFrames();
    log.clear();
    // The body stays but turns static, which leaves the pair without a moving side. This exit
    // comes with the next step, not at once as when a collider is disabled.
    a->GetComponent<Rigidbody2D>()->SetBodyType(STAT);
    StepFrames();
    EXPECT_EQ(log, (Log{"A-B", "B-A"}));
}

TEST_F(PhysicsTest, EventsComeInCreationOrderExitsFirst) {
    Node* mover = Box("M", {-20, 0}, {1, 1}, true, KIN);
    Box("P", {0, 0}, {1, 1}, true);
    Box("Q", {0.2f, 0}, {1, 1}, true);
    Box("R", {20, 0}, {1, 1}, true);
    mover->SetPosition({0.1f, 0, 0});
    StepFrames();
    // P and Q overlap each other as well, but neither has a body, so they add nothing.
    EXPECT_EQ(log, (Log{"M+P", "P+M", "M+Q", "Q+M"}));
    log.clear();
    // One jump leaves two boxes and enters a third within the same step, which shows that exits go
    // out before enters.
    mover->SetPosition({20, 0, 0});
    StepFrames();
    EXPECT_EQ(log, (Log{"M-P", "P-M", "M-Q", "Q-M", "M+R", "R+M"}));
}

// A callback that destroys the other side at once must not leave the pass with a dangling pair.
class DestroyOther : public ComponentT<DestroyOther> {
public:
    // The exit for the destroyed node is sent during this call, nested inside the enter that is
    // still being delivered.
    void OnTriggerEnter2D(Collider2D& other) override { World::Get().DestroyImmediate(&other.GetNode()); }
};

TEST_F(PhysicsTest, CallbackDestroyingTheOtherSideIsSafe) {
    Node* a = Box("A", {-5, 0}, {1, 1}, true, KIN);
    a->AddComponent<DestroyOther>();
    Box("B", {0, 0}, {1, 1}, true);
    Box("C", {0.2f, 0}, {1, 1}, true);
    a->SetPosition({0.1f, 0, 0});
    // Both enters fall due in the same step, so the pair with C is still waiting when B is
    // destroyed.
    StepFrames();
    // A's own logger ran before DestroyOther; B and C went away at once and heard A's exit.
    EXPECT_EQ(log, (Log{"A+B", "A-B", "A+C", "A-C"}));
    EXPECT_EQ(physics.ColliderCount(), 1u);
    log.clear();
    StepFrames(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, PausedTimeRunsNoStepsAndNoCallbacks) {
    Node* a = Box("A", {-5, 0}, {1, 1}, true, KIN);
    Box("B", {0, 0}, {1, 1}, true);
    world.Clock().TimeScale = 0;
    a->SetPosition({0, 0, 0});
    const uint64_t before = physics.StepCount();
    // StepFrames would never return here, since it waits for a step count that cannot rise while
    // time stands still.
    for (int i = 0; i < 10; ++i) world.Tick();
    EXPECT_EQ(physics.StepCount(), before);
    EXPECT_TRUE(log.empty());
    world.Clock().TimeScale = 1;
    // The overlap made during the pause is picked up by the first step after it.
    StepFrames();
    EXPECT_EQ(log, (Log{"A+B", "B+A"}));
}

TEST_F(PhysicsTest, FixedStepsFollowGameTime) {
    for (int i = 0; i < 60; ++i) world.Tick();  // one second at 60 frames
    // This makes a fixed step 0.02 seconds, or five steps in six frames.
    EXPECT_EQ(physics.StepCount(), 50u);
}

// Turns its own body kinematic and still when it touches "Ground", as room items do.
class RestOnGround : public ComponentT<RestOnGround> {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        if (!other.GetNode().CompareTag("Ground")) return;
        auto* rb = GetComponent<Rigidbody2D>();
        rb->SetIsKinematic(true);
        // A kinematic body goes on moving at its velocity, so without this the item would keep
        // sinking.
        rb->SetVelocity({0, 0});
    }
};

TEST_F(PhysicsTest, DynamicBodyFallsUntilGroundMakesItKinematic) {
    Node* ground = Box("Ground", {0, -5}, {10, 1}, true);
    ground->SetTag("Ground");
    Node* item = Box("Item", {0, 5}, {1, 1}, true, DYN);
    item->AddComponent<RestOnGround>();
    item->SetPosition({0, 5, -1});

    for (int i = 0; i < 30; ++i) world.Tick();  // half a second: falls about 1.2 units
    EXPECT_LT(item->Position().y, 4.0f);
    EXPECT_GT(item->Position().y, 3.5f);
    EXPECT_FLOAT_EQ(item->Position().z, -1);  // depth is the node's own

    // The cap ends the loop if the ground is never hit; the ASSERT below then reports it.
    for (int i = 0; i < 300 && !item->GetComponent<Rigidbody2D>()->IsKinematic(); ++i) world.Tick();
    auto* rb = item->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(rb->IsKinematic());
    const float restY = item->Position().y;
    // The bottom meets the ground with the centre at -4, so -3.4 leaves room.
    EXPECT_LT(restY, -3.4f);  // its bottom reached the ground's top (-4.5)
    for (int i = 0; i < 60; ++i) world.Tick();
    EXPECT_FLOAT_EQ(item->Position().y, restY);
    EXPECT_EQ(rb->Velocity(), (Vec2{0, 0}));

    // The ground is only a trigger and cannot hold the item up once gravity acts on it again.
    rb->SetIsKinematic(false);  // a wall check makes it fall again
    for (int i = 0; i < 10; ++i) world.Tick();
    EXPECT_LT(item->Position().y, restY);
}

TEST_F(PhysicsTest, SolidDynamicBodyRestsOnSolidFloor) {
    Box("Floor", {0, 0}, {10, 1}, false);
    Node* crate = world.CreateNode("Crate");
    crate->SetPosition({0, 3, 0});
    // No body type is set, so this relies on a new Rigidbody2D being dynamic.
    crate->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    crate->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    for (int i = 0; i < 240; ++i) world.Tick();
    EXPECT_NEAR(crate->Position().y, 1.0f, 0.05f);  // floor top 0.5 + radius 0.5
    // The floor carries a logger, so a wrongly sent event would show up here.
    EXPECT_TRUE(log.empty());                          // solid contacts are not triggers
}

TEST_F(PhysicsTest, DraggedDynamicBodyFollowsCode) {
    Node* item = Box("Item", {0, 0}, {1, 1}, true, DYN);
    // Five steps give the item some downward speed before code moves it.
    StepFrames(5);
    item->SetPosition({2, 7, 0});
    StepFrames();
    EXPECT_NEAR(item->Position().x, 2, 1e-4);
    EXPECT_LT(item->Position().y, 7.0f);
    // It keeps falling from the new spot: at roughly 0.02 units a step it ends just below 7.
    EXPECT_GT(item->Position().y, 6.8f);
}

TEST(PhysicsWorld, ComponentsEnabledBeforeItExistsJoinIt) {
    World world;
    Node* n = world.CreateNode("Early");
    n->AddComponent<BoxCollider2D>();
    n->AddComponent<Rigidbody2D>()->SetBodyType(KIN);
    // The order matters: collider and body are already enabled when Physics2D is built. The
    // fixture cannot show this, as it makes its Physics2D before any node.
    Physics2D physics(world);
    EXPECT_EQ(physics.OverlapPointAll({0, 0}).size(), 1u);
    n->GetComponent<Rigidbody2D>()->SetVelocity({0, -10});
    physics.Step();
    // One step of 0.02 seconds at speed -10 moves the node by -0.2.
    EXPECT_NEAR(n->Position().y, -0.2f, 1e-5);
}

}  // namespace physics_test
