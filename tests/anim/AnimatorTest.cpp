/*
 * Drives an animation state machine frame by frame and checks its playback, events, parameters,
 * pausing and the refusal of bad controllers. The fixture parses one JSON machine and puts a
 * recording component and an animator on the same node, so clip events reach the recorder through
 * methods registered by name. Tests set parameters or play a state, tick the world, then read back
 * state name, time and pose. Frame counts assume a tick of 1/60 s, so 30 frames are half a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "engine/content/Registry.h"
#include "engine/render/Animator.h"
#include "engine/scene/World.h"

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// Receives clip events by registered method name, remembering when they came.
class EventProbe : public ComponentT<EventProbe> {
public:
    struct Hit { std::string Method, Arg; double StateTime; std::string State; };
    std::vector<Hit> Hits;
    bool DisableOnHit = false;
    void OnHit(const std::string& arg) { Record("OnHit", arg); }
    void OnEnd() { Record("OnEnd", ""); }

private:
    // Needs an Animator on the same node, as the pointer is used unchecked. Time and state are
    // read during the call, so a hit shows what the animator reported while dispatching.
    void Record(const char* method, const std::string& arg) {
        auto* animator = GetComponent<Animator>();
        Hits.push_back({method, arg, animator->StateTime(), animator->CurrentStateName()});
        if (DisableOnHit) animator->SetEnabled(false);
    }
};

// Shake is reachable from any state through Play and returns to Idle at normalized time 1, which
// is 0.5 s. Its events sit at the start, middle and very end of the clip to cover both borders.
// Door and CloseDoor have no exit time, so they don't end by themselves. Idle moves x by 10 units
// a second, so the pose also tells elapsed time.
const char* MACHINE = R"({
  "parameters": [{"name": "Play", "type": "trigger"}, {"name": "IsOpen", "type": "bool"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"loop": true, "length": 1,
       "curves": [{"property": "position.x", "keys": [[0, 0], [1, 10]]}]}},
    {"name": "Shake", "clip": {"length": 0.5,
       "curves": [{"property": "rotation", "keys": [[0, 0], [0.5, 30]]}],
       "events": [{"time": 0, "method": "OnHit", "argument": "start"},
                  {"time": 0.25, "method": "OnHit", "argument": "middle"},
                  {"time": 0.5, "method": "OnEnd"}]}},
    {"name": "Door", "clip": {"length": 0.2, "curves": [{"property": "scale.x", "keys": [[0, 1], [0.2, 2]]}]}},
    {"name": "CloseDoor", "clip": {"length": 0.2, "curves": [{"property": "scale.x", "keys": [[0, 2], [0.2, 1]]}]}}
  ],
  "transitions": [
    {"from": "Any", "to": "Shake", "conditions": [{"parameter": "Play"}]},
    {"from": "Shake", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Idle", "to": "Door", "conditions": [{"parameter": "IsOpen", "value": true}]},
    {"from": "Door", "to": "CloseDoor", "conditions": [{"parameter": "IsOpen", "value": false}]}
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    // The event methods are registered before the component is added, and the controller is set
    // last, when both components exist. A failed ASSERT here makes GoogleTest skip the test body,
    // so tests can use the pointers unchecked.
    void SetUp() override {
        Registry::Add<EventProbe>("AnimEventProbe", [](ClassBuilder<EventProbe>& c) {
            c.Method("OnHit", &EventProbe::OnHit).Method("OnEnd", &EventProbe::OnEnd);
        });
        std::string error;
        auto controller = AnimatorController::FromJson(Json::parse(MACHINE), &error);
        ASSERT_TRUE(controller) << error;
        _controller = std::make_shared<const AnimatorController>(std::move(*controller));
        node = world.CreateNode("Machine");
        probe = node->AddComponent<EventProbe>();
        animator = node->AddComponent<Animator>();
        animator->SetController(_controller);
    }
    void Frames(int n) { for (int i = 0; i < n; ++i) world.Tick(); }

    World world;
    Node* node = nullptr;
    EventProbe* probe = nullptr;
    Animator* animator = nullptr;
    std::shared_ptr<const AnimatorController> _controller;
};

TEST_F(AnimatorTest, EventsCallRegisteredMethodsWhenThePlayheadPassesTheirTimes) {
    ASSERT_TRUE(animator->Play("Shake"));
    // 40 frames are 0.67 s: Shake ends at 0.5 s, leaving about ten frames in Idle.
    Frames(40);
    ASSERT_EQ(probe->Hits.size(), 3u);
    const double frame = 1.0 / 60;
    const double times[] = {0, 0.25, 0.5};
    const char* methods[] = {"OnHit", "OnHit", "OnEnd"};
    const char* args[] = {"start", "middle", ""};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(probe->Hits[i].Method, methods[i]);
        EXPECT_EQ(probe->Hits[i].Arg, args[i]);
        // The last event and the exit time both fall at 0.5 s, so the event has to go out before
        // the state changes.
        EXPECT_EQ(probe->Hits[i].State, "Shake");
        // Fired on the first frame whose step reached the event's time.
        EXPECT_GE(probe->Hits[i].StateTime, times[i]) << i;
        // An event may come up to one tick late, such as 0.25 s seen at just under 0.267 s; the
        // tiny extra absorbs rounding.
        EXPECT_LT(probe->Hits[i].StateTime, times[i] + frame + 1e-6) << i;
    }
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "exit time leads back to Idle";
}

TEST_F(AnimatorTest, AHandlerThatDisablesTheAnimatorStopsTheRestOfTheFrame) {
    probe->DisableOnHit = true;
    animator->Play("Shake");
    animator->Speed = 100;  // one frame passes every event
    // This tick is 100/60 = 1.67 s of state time, beyond the clip and its exit time. The handler
    // disables the animator at the first event, so neither the other two events nor the move to
    // Idle may follow.
    Frames(1);
    ASSERT_EQ(probe->Hits.size(), 1u);
    Frames(5);
    EXPECT_EQ(probe->Hits.size(), 1u);
    EXPECT_EQ(animator->CurrentStateName(), "Shake") << "frozen where it was";
}

TEST_F(AnimatorTest, TriggerMovesToItsStateOnceAndIsUsedUp) {
    Frames(3);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetTrigger("Play");
    EXPECT_TRUE(animator->IsTriggerSet("Play"));
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Shake");
    EXPECT_FALSE(animator->IsTriggerSet("Play"));
    // Eleven frames of Shake are at most 0.18 s, short of the 0.5 s exit time.
    Frames(10);
    EXPECT_EQ(animator->CurrentStateName(), "Shake") << "no second restart from the same trigger";
    EXPECT_LT(animator->NormalizedTime(), 1);
    Frames(30);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
    animator->Play("Shake");
    Frames(6);
    const double before = animator->StateTime();
    // Shake is already current, so the transition from Any must not fire. A restart would drop the
    // state time from about 0.1 s to one tick at most.
    animator->SetTrigger("Play");
    Frames(1);
    EXPECT_GT(animator->StateTime(), before) << "still the same play of Shake";
    EXPECT_TRUE(animator->IsTriggerSet("Play")) << "unused triggers wait";
    animator->ResetTrigger("Play");
    EXPECT_FALSE(animator->IsTriggerSet("Play"));
}

TEST_F(AnimatorTest, BoolParametersOpenAndCloseTheDoor) {
    animator->SetBool("IsOpen", true);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Door");
    EXPECT_TRUE(animator->GetBool("IsOpen"));
    Frames(5);
    EXPECT_EQ(animator->CurrentStateName(), "Door") << "a bool holds; it is not used up";
    animator->SetBool("IsOpen", false);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "CloseDoor");
}

TEST_F(AnimatorTest, EnablingPlaysTheDefaultStateFromItsStart) {
    // Sets up state that re-enabling has to discard: a raised bool and a Shake still 0.3 s from
    // its end. A surviving IsOpen would send Idle on to Door.
    animator->SetBool("IsOpen", true);
    animator->Play("Shake");
    Frames(12);
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(animator->StateTime(), 0);
    EXPECT_FALSE(animator->GetBool("IsOpen")) << "parameters start from their defaults";
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 0) << "the default state's first pose is applied at once";

    // The same through the node's activation.
    Frames(30);
    node->SetActive(false);
    node->SetActive(true);
    EXPECT_EQ(animator->StateTime(), 0);
}

TEST_F(AnimatorTest, DisablingFreezesThePose) {
    Frames(30);
    const float x = node->LocalPosition().x;
    const double t = animator->StateTime();
    // Half a second of Idle puts x near 5; the limit of 4 leaves room for a tick more or less.
    EXPECT_GT(x, 4);
    animator->SetEnabled(false);
    Frames(20);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, x);
    EXPECT_EQ(animator->StateTime(), t);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, PausedGameTimeHoldsTheAnimatorUnlessItRunsOnRealTime) {
    Frames(3);
    world.Clock().TimeScale = 0;
    const double t = animator->StateTime();
    Frames(10);
    EXPECT_EQ(animator->StateTime(), t);
    animator->UseUnscaledTime = true;
    Frames(10);
    EXPECT_GT(animator->StateTime(), t);
}

TEST_F(AnimatorTest, UnknownStatesAndParametersAreRefusedAndLoggedOnce) {
    LogCapture log;
    EXPECT_FALSE(animator->Play("Dance"));
    EXPECT_FALSE(animator->Play("Dance"));
    animator->SetTrigger("Jump");
    animator->SetTrigger("Jump");
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(log.Count("\"Dance\""), 1);
    EXPECT_EQ(log.Count("\"Jump\""), 1);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReportedOnce) {
    LogCapture log;
    // With no defaultState named, the sole state A has to play by itself for its event to come up
    // at all.
    auto controller = AnimatorController::FromJson(Json::parse(R"({"states": [{"name": "A", "clip":
        {"loop": true, "length": 0.1, "events": [{"time": 0.05, "method": "Nobody"}]}}]})"));
    ASSERT_TRUE(controller);
    animator->SetController(std::make_shared<const AnimatorController>(std::move(*controller)));
    // Half a second runs the 0.1 s loop about five times, so the event passes repeatedly and must
    // still give one line.
    Frames(30);
    EXPECT_EQ(log.Count("Nobody"), 1);
}

TEST(AnimatorControllerTest, MalformedControllersAreRefusedWithAReason) {
    struct Case { const char* Json; const char* Reason; };
    // Each text parses as JSON, so the refusal has to come from FromJson. The reason is matched as
    // a fragment of the message: the wording around it may change, but the fragment must stay.
    const Case cases[] = {
        {R"({})", "states"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "twice"},
        {R"({"states": [{"name": "Any"}]})", "Any"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "default state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})", "no state"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})", "conditions or an exit time"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"to": "B", "conditions": [{"parameter": "Go"}]}]})", "no parameter"},
        {R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"to": "B", "conditions": [{"parameter": "Go", "value": false}]}]})", "unset trigger"},
        {R"({"parameters": [{"name": "Go", "type": "float"}], "states": [{"name": "A"}]})", "type"},
        {R"({"states": [{"name": "A", "clip": "Animations/NoSuchClip"}]})", "no clip"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(Json::parse(c.Json), &error)) << c.Json;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Json << " -> " << error;
    }
}

}  // namespace
