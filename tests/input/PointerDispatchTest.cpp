/*
 * Feeds pointer actions through the input queue and checks which handlers the event system calls,
 * in what order and with what positions. A press is offered to the interface first, then to world
 * colliders under the main camera; the object it lands on keeps receiving drags and the release
 * wherever the pointer goes. Handlers append to one shared log, so order across objects can be
 * compared. An action takes effect when the world ticks.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;
using Log = std::vector<std::string>;

class Touchable : public ComponentT<Touchable>, public IPointerHandler {
public:
    explicit Touchable(Log* log = nullptr) : Events(log) {}
    void OnPointerDown(const PointerEvent& e) override { Record("down", e); }
    void OnPointerDrag(const PointerEvent& e) override { Record("drag", e); }
    void OnPointerUp(const PointerEvent& e) override { Record("up", e); }
    void Record(const char* what, const PointerEvent& e) {
        Events->push_back(GetNode().Name() + " " + what);
        // The log holds only names, so the event itself is kept for tests that check its positions
        // and target.
        Last = e;
    }
    Log* Events;
    PointerEvent Last;
};

// Interface elements as screen rectangles, listed topmost first.
class FakeUi : public IUiRaycaster {
public:
    // Blocks decides whether a hit keeps the press from the world; an element that does not block
    // is still reported and counted.
    struct Element { Rect Area; Node* Target; bool Blocks; };
    std::vector<Element> Elements;
    std::vector<UiHit> RaycastAll(Vec2 screen) override {
        std::vector<UiHit> hits;
        for (auto& e : Elements)
            if (e.Area.Contains(screen)) hits.push_back({e.Target, e.Blocks});
        return hits;
    }
};

class PointerDispatch : public ::testing::Test {
protected:
    Log log;
    World world;
    // Physics and the event system refer to the world, so they are declared after it and destroyed
    // before it.
    Physics2D physics{world};
    EventSystem events{world};
    FakeUi ui;
    std::map<std::string, int> sorting;
    Camera* cam = nullptr;
    // 1280 pixels show 12 units: the canvas centre (360, 640) is world (0, 0).
    static constexpr float PX = 1280.0f / 12.0f;

    void SetUp() override {
        Node* c = world.CreateNode("Camera");
        c->SetTag("MainCamera");
        c->SetPosition({0, 0, -10});
        cam = c->AddComponent<Camera>();
        cam->OrthographicSize = 6;
        events.SetUiRaycaster(&ui);
        // A node without an entry sorts at 0, so tests only name the nodes whose order matters.
        events.SetSortingOrderProvider([this](const Node& n) {
            auto it = sorting.find(n.Name());
            return it == sorting.end() ? 0 : it->second;
        });
    }

    // Passing false for handler gives a collider that can be hit but has no Touchable of its own,
    // for tests of bubbling or of other handlers.
    Node* Item(const std::string& name, Vec3 pos, bool handler = true) {
        Node* n = world.CreateNode(name);
        n->SetPosition(pos);
        n->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        if (handler) n->AddComponent<Touchable>(&log);
        return n;
    }

    // The inverse of the camera's mapping, at about 106.67 pixels per unit: world (3, 0.5) becomes
    // roughly (680, 693.3).
    static Vec2 ScreenOf(Vec2 world) { return {360 + world.x * PX, 640 + world.y * PX}; }
    // One action per tick, so each call stands for one frame of input.
    void Frame(PointerInput::Action a, Vec2 worldPos) {
        PointerInput::Feed(a, ScreenOf(worldPos));
        world.Tick();
    }
};

struct PickCase {
    const char* Name;
    // Order and Z are indexed like the names A, B and C, which is also the order of creation.
    int Order[3];
    float Z[3];
    const char* Winner;
};

class PickOrder : public PointerDispatch, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickOrder, PressGoesToTheTopmost) {
    const PickCase& c = GetParam();
    const char* names[] = {"A", "B", "C"};
    // The items are 0.1 apart, so all three lie under the pressed point and only the picking rules
    // separate them.
    for (int i = 0; i < 3; ++i) {
        Item(names[i], {0.1f * i, 0, c.Z[i]});
        sorting[names[i]] = c.Order[i];
    }
    Frame(PointerInput::Action::Down, {0.1f, 0.1f});
    EXPECT_EQ(log, Log{std::string(c.Winner) + " down"});
}

// Each case lets one rule decide. In "HighestSortingOrder" C is nearest at z -3 but loses with
// order 3 against B's 5. In "ThenNearestZ" the orders tie, and B at z -1 is closest to the camera
// at -10. With order and z both tied, the last created wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickOrder,
    ::testing::Values(PickCase{"HighestSortingOrder", {1, 5, 3}, {0, 0, -3}, "B"},
                      PickCase{"ThenNearestZ", {2, 2, 2}, {0, -1, 0.5f}, "B"},
                      PickCase{"ThenLastCreated", {0, 0, 0}, {0, 0, 0}, "C"},
                      PickCase{"LowerOrderLoses", {7, 0, 0}, {5, -5, -5}, "A"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The four drags are two moves, one tick with the pointer held still, and one for the movement
// that came with the release. The final tick adds nothing, and B is not told although the pointer
// ends over it.
TEST_F(PointerDispatch, DragAndReleaseFollowThePressedObject) {
    Node* a = Item("A", {0, 0, 0});
    Item("B", {3, 0, 0});
    Frame(PointerInput::Action::Down, {0, 0});
    Frame(PointerInput::Action::Move, {1.5f, 0});
    Frame(PointerInput::Action::Move, {3, 0});  // now over B
    world.Tick();                                // held still: the drag goes on
    Frame(PointerInput::Action::Up, {3, 0.5f});
    world.Tick();
    EXPECT_EQ(log, (Log{"A down", "A drag", "A drag", "A drag", "A drag", "A up"}));

    const PointerEvent& e = a->GetComponent<Touchable>()->Last;
    EXPECT_EQ(e.PressPosition, ScreenOf({0, 0}));
    EXPECT_EQ(e.Position, ScreenOf({3, 0.5f}));
    EXPECT_NEAR(e.WorldPosition.x, 3, 1e-4);
    EXPECT_NEAR(e.WorldPosition.y, 0.5f, 1e-4);
    EXPECT_EQ(e.PressTarget, a);
}

// "Doll" has the handler but no collider, while its child has the collider but no handler, so the
// press must climb from child to parent.
TEST_F(PointerDispatch, PressOnNothingGoesNowhereAndCollidersWithoutHandlersBubbleUp) {
    Node* parent = world.CreateNode("Doll");
    parent->AddComponent<Touchable>(&log);
    Node* child = Item("Status", {0, 0, 0}, false);
    child->SetParent(parent);
    Frame(PointerInput::Action::Down, {4, 4});
    Frame(PointerInput::Action::Up, {4, 4});
    EXPECT_TRUE(log.empty());
    Frame(PointerInput::Action::Down, {0, 0});
    EXPECT_EQ(log, Log{"Doll down"});
}

TEST_F(PointerDispatch, InterfaceBlocksTheWorld) {
    Item("A", {0, 0, 0});
    Node* panel = world.CreateNode("Panel");
    Node* button = world.CreateNode("Button");
    button->AddComponent<Touchable>(&log);
    Node* label = world.CreateNode("Label", button);
    Node* glass = world.CreateNode("Glass");
    const Rect all{0, 0, 720, 1280};

    ui.Elements = {{all, glass, false}};  // counted, but lets the press through
    Frame(PointerInput::Action::Down, {0, 0});
    Frame(PointerInput::Action::Up, {0, 0});
    EXPECT_EQ(log, (Log{"A down", "A up"}));
    // Being over the interface is a matter of any hit, even one that let the press through to A.
    EXPECT_TRUE(events.IsPointerOverUI());
    EXPECT_TRUE(EventSystem::PointerOverUI());
    log.clear();

    ui.Elements = {{all, label, true}, {all, panel, true}, {all, glass, false}};
    // The count includes the glass, which does not block.
    EXPECT_EQ(EventSystem::UiHitCountAt(ScreenOf({0, 0})), 3);
    Frame(PointerInput::Action::Down, {0, 0});  // the label's handler is its parent button
    Frame(PointerInput::Action::Up, {0, 0});
    EXPECT_EQ(log, (Log{"Button down", "Button up"}));
    log.clear();

    ui.Elements = {{all, panel, true}, {all, label, true}};  // a blocker without handler swallows it
    Frame(PointerInput::Action::Down, {0, 0});
    Frame(PointerInput::Action::Up, {0, 0});
    EXPECT_TRUE(log.empty());

    // The answer comes from the current elements, so it changes without a tick.
    ui.Elements.clear();
    EXPECT_FALSE(events.IsPointerOverUI());
    EXPECT_EQ(events.UiHitCount(ScreenOf({0, 0})), 0);
}

// All three actions arrive before the first tick. That tick takes the down and the move, so the
// position is at 0.5, and holds the release back, so that a quick tap is still seen as held for
// one frame. The second tick takes the release, with a delta of half a unit, about 53.3 pixels.
TEST_F(PointerDispatch, PressAndReleaseInOneFrameAreSeenInTwo) {
    Item("A", {0, 0, 0});
    PointerInput::Feed(PointerInput::Action::Down, ScreenOf({0, 0}));
    PointerInput::Feed(PointerInput::Action::Move, ScreenOf({0.5f, 0}));
    PointerInput::Feed(PointerInput::Action::Up, ScreenOf({1, 0}));
    world.Tick();
    EXPECT_TRUE(PointerInput::WentDown());
    EXPECT_TRUE(PointerInput::IsHeld());
    EXPECT_FALSE(PointerInput::WentUp());
    EXPECT_EQ(PointerInput::Position(), ScreenOf({0.5f, 0}));
    world.Tick();
    EXPECT_FALSE(PointerInput::WentDown());
    EXPECT_FALSE(PointerInput::IsHeld());
    EXPECT_TRUE(PointerInput::WentUp());
    EXPECT_EQ(PointerInput::Delta(), ScreenOf({1, 0}) - ScreenOf({0.5f, 0}));
    world.Tick();
    EXPECT_FALSE(PointerInput::WentUp());
    EXPECT_EQ(log, (Log{"A down", "A drag", "A up"}));  // the release moved: one last drag
}

// Destroys its own node when dragged.
class SelfDestroying : public ComponentT<SelfDestroying>, public IPointerHandler {
public:
    void OnPointerDrag(const PointerEvent&) override {
        ++Drags;
        World::Get().DestroyImmediate(&GetNode());
    }
    // Static, because the component is gone by the time the count is read.
    static inline int Drags = 0;
};

// The first move destroys the target from inside its own drag callback. The second move and the
// release must then find no press target, so the count stays at one.
TEST_F(PointerDispatch, TargetGoneMidDragGetsNothingMore) {
    Node* n = Item("A", {0, 0, 0}, false);
    n->AddComponent<SelfDestroying>();
    SelfDestroying::Drags = 0;
    Frame(PointerInput::Action::Down, {0, 0});
    Frame(PointerInput::Action::Move, {1, 0});
    Frame(PointerInput::Action::Move, {2, 0});
    Frame(PointerInput::Action::Up, {2, 0});
    EXPECT_EQ(SelfDestroying::Drags, 1);
    EXPECT_EQ(events.PressTarget(), nullptr);
}

// B was created last at the same place and would win the tie, so getting A shows the disabled
// handler was passed over. Once A's layer is culled too, nothing is left to pick.
TEST_F(PointerDispatch, DisabledHandlersAndCulledLayersAreNotPicked) {
    Node* a = Item("A", {0, 0, 0});
    Node* b = Item("B", {0, 0, 0});
    b->GetComponent<Touchable>()->SetEnabled(false);
    EXPECT_EQ(events.PickWorld(ScreenOf({0, 0})), a->GetComponent<Touchable>());
    a->SetLayer(3);
    cam->CullingMask = Layers::ALL & ~Layers::Mask(3);
    EXPECT_EQ(events.PickWorld(ScreenOf({0, 0})), nullptr);
}

// A contact zone on "Ignore Raycast" (a child collider of a handler) is never pressed: the
// press goes to what lies under it, or nowhere, not to the zone's owner.
TEST_F(PointerDispatch, CollidersOnIgnoreRaycastAreNotPicked) {
    Node* owner = Item("Owner", {0, 0, 0});
    Node* zone = world.CreateNode("Zone");
    // The zone is placed in its parent's local space, two units above it, so the point (0, 2)
    // tests the zone and (0, 0) the owner's own collider.
    zone->SetParent(owner, false);
    zone->SetLocalPosition({0, 2, 0});
    zone->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    EXPECT_EQ(events.PickWorld(ScreenOf({0, 2})), owner->GetComponent<Touchable>());  // a plain child part
    zone->SetLayer(Layers::IGNORE_RAYCAST);
    EXPECT_EQ(events.PickWorld(ScreenOf({0, 2})), nullptr);
    EXPECT_EQ(events.PickWorld(ScreenOf({0, 0})), owner->GetComponent<Touchable>());
    Node* under = Item("Under", {0, 2, 0});
    EXPECT_EQ(events.PickWorld(ScreenOf({0, 2})), under->GetComponent<Touchable>());
}

}  // namespace

namespace {

// A second handler on the same node; it may destroy the first when pressed.
class Companion : public ComponentT<Companion>, public IPointerHandler {
public:
    explicit Companion(Log* log = nullptr) : Events(log) {}
    void OnPointerDown(const PointerEvent&) override {
        Events->push_back(GetNode().Name() + " companion down");
        // This removes a single component, not the node, while the press is still being handed
        // round the node's handlers.
        if (DestroyOnPress) World::Get().DestroyImmediate(DestroyOnPress);
    }
    void OnPointerUp(const PointerEvent&) override { Events->push_back(GetNode().Name() + " companion up"); }
    Log* Events;
    // Null means the press destroys nothing.
    Component* DestroyOnPress = nullptr;
};

}  // namespace

TEST_F(PointerDispatch, AWorldPressReachesEveryHandlerOfTheNodeInComponentOrder) {
    Node* a = Item("A", {0, 0, 0});
    auto* companion = a->AddComponent<Companion>(&log);
    Frame(PointerInput::Action::Down, {0, 0});
    Frame(PointerInput::Action::Up, {0, 0});
    EXPECT_EQ(log, (Log{"A down", "A companion down", "A up", "A companion up"}));

    // A handler removed by another's press gets nothing more, and nothing breaks.
    log.clear();
    Node* b = Item("B", {3, 0, 0});
    auto* second = b->AddComponent<Companion>(&log);
    auto* third = b->AddComponent<Companion>(&log);
    // The third handler comes after the second in component order, so it is destroyed before its
    // turn. It would log the same text as the second, so a repeated "B companion down" would
    // reveal a call to it.
    second->DestroyOnPress = third;
    Frame(PointerInput::Action::Down, {3, 0});
    Frame(PointerInput::Action::Up, {3, 0});
    EXPECT_EQ(log, (Log{"B down", "B companion down", "B up", "B companion up"}));
    (void)companion;
}
