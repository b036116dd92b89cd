/*
 * Checks when coroutine routines start, resume and end, using a world that is ticked by hand.
 * StartRoutine runs a body up to its first wait, and later ticks resume it after Update, at the
 * end of the frame, or when a time or condition is met. The helper coroutines report through
 * pointers to counters and logs, which have to outlive every suspended routine. Step counts show
 * how far a body got, while live counts show whether its coroutine frame was destroyed. The later
 * tests cover owners that go away, nesting, exceptions and teardown of the scheduler.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TimeFixture.h"

using namespace engine;

namespace {

struct Counter {
    int Steps = 0;
    bool Done = false;
};

// Counts how many coroutine frames are alive, so a stopped routine shows it was destroyed.
struct FrameGuard {
    // Held as a local of a coroutine, the guard lives in the coroutine frame. Its destructor runs
    // both when the body finishes and when a suspended frame is destroyed, so the count drops
    // either way.
    explicit FrameGuard(int* live) : Live(live) { ++*Live; }
    ~FrameGuard() { --*Live; }
    int* Live;
};

// Steps is 1 while the routine is waiting and 2 once it has resumed, which tells a body that was
// entered from one that never ran.
Routine WaitGame(Counter* c, float seconds) {
    ++c->Steps;
    co_await WaitSeconds(seconds);
    ++c->Steps;
    c->Done = true;
}

Routine WaitReal(Counter* c, float seconds) {
    co_await WaitRealSeconds(seconds);
    c->Done = true;
}

// The tag is taken by value so that the coroutine frame owns a copy. A reference to the caller's
// temporary string would dangle after the first wait.
Routine Logged(std::vector<std::string>* log, std::string tag, int frames) {
    log->push_back(tag + ":start");
    for (int i = 0; i < frames; ++i) {
        co_await WaitNextFrame();
        log->push_back(tag + ":frame");
    }
}

Routine EndOfFrameTwice(std::vector<std::string>* log) {
    co_await WaitEndOfFrame();
    log->push_back("eof1");
    co_await WaitEndOfFrame();
    log->push_back("eof2");
}

// Adds one step at the start and one for each resume, so three frames after the start give 4. It
// never returns, so the live count drops only when something destroys the frame.
Routine Forever(int* live, int* steps) {
    FrameGuard guard(live);
    for (;;) {
        ++*steps;
        co_await WaitNextFrame();
    }
}

Routine Child(std::vector<std::string>* log, int* live) {
    FrameGuard guard(live);
    log->push_back("child:start");
    co_await WaitNextFrame();
    log->push_back("child:end");
}

// Parent and child share one live counter, so it reads 2 while the parent is suspended on a child.
// The two children run one after the other, never together.
Routine Parent(std::vector<std::string>* log, int* live) {
    FrameGuard guard(live);
    log->push_back("parent:start");
    co_await Child(log, live);
    log->push_back("parent:after-child");
    co_await Child(log, live);
    log->push_back("parent:end");
}

Routine Throws(Counter* c) {
    co_await WaitNextFrame();
    ++c->Steps;
    throw std::runtime_error("broken step");
}

class RoutinesTest : public TimeFixture {
protected:
    // Each call points probe at the newest component, so a test with two owners has to fetch each
    // probe from its own node. The probes all write to the same log.
    Node* Owner(const char* name = "Owner") {
        Node* n = world.CreateNode(name);
        probe = n->AddComponent<StepProbe>(&log);
        return n;
    }
    StepProbe* probe = nullptr;
};

TEST_F(RoutinesTest, RunsAtOnceUpToTheFirstWait) {
    Node* n = Owner();
    Counter c;
    // No tick has happened yet, so the single step comes from StartRoutine itself.
    RoutineHandle h = StartRoutine(probe, WaitGame(&c, 1.0f));
    EXPECT_EQ(c.Steps, 1);
    EXPECT_TRUE(h.IsRunning());
    (void)n;
}

TEST_F(RoutinesTest, SecondsWaitEndsOnTheFrameTheTimeIsReached) {
    Owner();
    Counter c;
    StartRoutine(probe, WaitGame(&c, 0.5f));
    Frames(29);
    EXPECT_FALSE(c.Done);
    Frames(1);  // 30 frames of 1/60 s
    EXPECT_TRUE(c.Done);
}

TEST_F(RoutinesTest, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    Owner();
    Counter game, real;
    StartRoutine(probe, WaitGame(&game, 0.5f));
    StartRoutine(probe, WaitReal(&real, 0.5f));
    world.Clock().TimeScale = 0;
    // 120 frames are two real seconds, enough for the 0.5 s real-time wait. The game wait gains
    // nothing from them and still needs its full 30 frames once the scale is 1 again.
    Frames(120);
    EXPECT_FALSE(game.Done);
    EXPECT_TRUE(real.Done);
    world.Clock().TimeScale = 1;
    Frames(29);
    EXPECT_FALSE(game.Done);
    Frames(1);
    EXPECT_TRUE(game.Done);
}

TEST_F(RoutinesTest, TimeScaleStretchesGameWaits) {
    Owner();
    Counter c;
    StartRoutine(probe, WaitGame(&c, 0.5f));
    // At half scale a frame adds 1/120 s of game time, so 0.5 s takes 60 frames instead of 30.
    world.Clock().TimeScale = 0.5f;
    Frames(59);
    EXPECT_FALSE(c.Done);
    Frames(1);
    EXPECT_TRUE(c.Done);
}

TEST_F(RoutinesTest, FrameWaitsResumeAfterUpdateOfTheNextFrameAndEndOfFrameAfterRender) {
    Owner();
    world.AddPhaseHook(FramePhase::Render, [this] { log.push_back("Render"); });
    StartRoutine(probe, Logged(&log, "r", 1));
    StartRoutine(probe, EndOfFrameTwice(&log));
    world.Tick();
    world.Tick();
    const std::vector<std::string> expected = {
        "r:start",
        // frame 1: the next-frame wait began outside any frame, so it resumes in this one
        "Update", "r:frame", "LateUpdate", "Render", "eof1",
        // frame 2: a wait awaited at the end of a frame resumes at the end of the next
        "Update", "LateUpdate", "Render", "eof2"};
    EXPECT_EQ(log, expected);
}

TEST_F(RoutinesTest, RoutineStartedInUpdateWaitsForTheNextFrameButReachesThisFramesEnd) {
    Node* n = Owner();
    // Starts both routines from inside its first Update; Fired keeps the second frame from
    // starting them again. The next-frame wait therefore skips the rest of frame 1, while the
    // end-of-frame wait can still resume in it.
    struct Starter : ComponentT<Starter> {
        std::vector<std::string>* Log = nullptr;
        bool Fired = false;
        void Update() override {
            if (Fired) return;
            Fired = true;
            StartRoutine(this, Logged(Log, "next", 1));
            StartRoutine(this, EndOfFrameTwice(Log));
        }
    };
    auto* s = n->AddComponent<Starter>();
    // Log has to be set before the first tick, because Update hands it to both routines.
    s->Log = &log;
    world.Tick();
    world.Tick();
    const std::vector<std::string> expected = {"Update", "next:start", "LateUpdate", "eof1",
                                               "Update", "next:frame", "LateUpdate", "eof2"};
    EXPECT_EQ(log, expected);
}

TEST_F(RoutinesTest, StopsThroughItsHandleAndItsFrameIsDestroyed) {
    Owner();
    RoutineHandle h = StartRoutine(probe, Forever(&live, &steps));
    Frames(3);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(live, 1);
    // A copied handle refers to the same routine, so stopping through one must show in the other.
    RoutineHandle copy = h;
    h.Stop();
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(copy.IsRunning());
    Frames(3);
    EXPECT_EQ(steps, 4);
}

// How the owner goes away, and whether its routines must end.
struct OwnerCase {
    const char* Name;
    // A plain function pointer, so the lambdas in the case list cannot capture and get all they
    // need as arguments.
    void (*Act)(World&, Node* owner, Component* c);
    bool Stops;
};

class RoutineOwnerTest : public RoutinesTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(RoutineOwnerTest, OwnerChangesEndItsRoutines) {
    const OwnerCase& oc = GetParam();
    Node* n = Owner();
    Node* other = Owner("Other");
    StartRoutine(n->GetComponent<StepProbe>(), Forever(&live, &steps));
    StartRoutine(other->GetComponent<StepProbe>(), Forever(&otherLive, &otherSteps));
    world.Tick();
    // One step from the start and one from the tick. The counts below build on this 2, so the test
    // stops here if it is wrong.
    ASSERT_EQ(steps, 2);
    oc.Act(world, n, n->GetComponent<StepProbe>());
    // A surviving routine goes from 2 to 5 in these three frames, while an ended one stays at 2.
    Frames(3);
    if (oc.Stops) {
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(live, 0);
    } else {
        EXPECT_EQ(steps, 5);
    }
    EXPECT_EQ(otherSteps, 5);  // other owners are not affected
    // The other owner's routine is still running in each case, so one is left when the tested
    // routine ends and two when it does not.
    EXPECT_EQ(routines.RunningCount(), oc.Stops ? 1u : 2u);
}

// Deactivating ends a routine for good: switching the node back on before the next frame does not
// revive it. Disabling only the component is the one case here that leaves the routine running.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineOwnerTest,
    ::testing::Values(
        OwnerCase{"NodeDeactivated", [](World&, Node* n, Component*) { n->SetActive(false); }, true},
        OwnerCase{"NodeDeactivatedAndReactivatedAtOnce",
                  [](World&, Node* n, Component*) { n->SetActive(false); n->SetActive(true); }, true},
        OwnerCase{"ParentDeactivated",
                  [](World& w, Node* n, Component*) {
                      // The node itself is never switched off here; it becomes inactive only
                      // through its new parent, and that must end the routine too.
                      Node* p = w.CreateNode("Parent");
                      n->SetParent(p);
                      p->SetActive(false);
                  },
                  true},
        OwnerCase{"Destroyed", [](World& w, Node* n, Component*) { w.Destroy(n); }, true},
        OwnerCase{"ComponentDestroyedAtOnce", [](World& w, Node*, Component* c) { w.DestroyImmediate(c); }, true},
        OwnerCase{"ComponentOnlyDisabled", [](World&, Node*, Component* c) { c->SetEnabled(false); }, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RoutinesTest, InactiveOwnerCannotStartRoutines) {
    Node* n = Owner();
    n->SetActive(false);
    // Zero steps show that the body is not even entered, although a start normally runs it up to
    // the first wait.
    RoutineHandle h = StartRoutine(probe, Forever(&live, &steps));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(live, 0);
}

TEST_F(RoutinesTest, RoutineMayDestroyItsOwnOwner) {
    Node* n = Owner();
    struct SelfDestroyer {
        // A static function keeps its arguments in the coroutine frame. The captures of a lambda
        // coroutine stay in the lambda object, which may be gone by the time the body resumes.
        static Routine Run(World* w, Component* owner, int* after) {
            co_await WaitNextFrame();
            w->DestroyImmediate(&owner->GetNode());
            ++*after;  // still running: the frame is destroyed only when it suspends
            co_await WaitNextFrame();
            ++*after;
        }
    };
    int after = 0;
    StartRoutine(probe, SelfDestroyer::Run(&world, probe, &after));
    Frames(3);
    // The first increment runs after the owner is destroyed, and the second is never reached
    // because the routine ends at its next wait.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(routines.RunningCount(), 0u);
    (void)n;
}

TEST_F(RoutinesTest, WaitUntilAndWaitWhile) {
    Owner();
    bool flag = false;
    std::vector<std::string>* l = &log;
    struct Waiter {
        static Routine Until(bool* flag, std::vector<std::string>* log) {
            co_await WaitUntil([flag] { return *flag; });
            log->push_back("until");
        }
        static Routine While(bool* flag, std::vector<std::string>* log) {
            // The condition is negated, so both routines wait for the same change: the flag
            // turning true.
            co_await WaitWhile([flag] { return !*flag; });
            log->push_back("while");
        }
    };
    StartRoutine(probe, Waiter::Until(&flag, l));
    StartRoutine(probe, Waiter::While(&flag, l));
    Frames(5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "until"), 0);
    flag = true;
    world.Tick();
    EXPECT_EQ(std::count(log.begin(), log.end(), "until"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "while"), 1);
    // Already true: no frame is lost.
    log.clear();
    StartRoutine(probe, Waiter::Until(&flag, l));
    EXPECT_EQ(log, std::vector<std::string>{"until"});
}

TEST_F(RoutinesTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    Owner();
    std::vector<std::string> trace;
    // The start runs through the parent into the first child, up to the child's wait. The first
    // tick then logs child:end, parent:after-child and child:start, and the second logs child:end
    // and parent:end.
    StartRoutine(probe, Parent(&trace, &live));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent:start", "child:start"}));
    world.Tick();
    EXPECT_EQ(trace.back(), "child:start");  // the second child started in the same frame
    world.Tick();
    EXPECT_EQ(trace.back(), "parent:end");
    EXPECT_EQ(live, 0);
    EXPECT_EQ(routines.RunningCount(), 0u);
}

TEST_F(RoutinesTest, StoppingTheCallerDestroysTheNestedRoutine) {
    Node* n = Owner();
    std::vector<std::string> trace;
    StartRoutine(probe, Parent(&trace, &live));
    EXPECT_EQ(live, 2);
    n->SetActive(false);
    EXPECT_EQ(live, 0);
    Frames(2);
    EXPECT_EQ(trace.back(), "child:start");
}

TEST_F(RoutinesTest, ThrowingRoutineEndsWithoutHarm) {
    Owner();
    Counter c, other;
    StartRoutine(probe, Throws(&c));
    // 0.05 s is three frames, so this routine is still waiting when the other one throws on the
    // first frame, and it has to finish regardless.
    StartRoutine(probe, WaitGame(&other, 0.05f));
    Frames(4);
    EXPECT_EQ(c.Steps, 1);
    EXPECT_TRUE(other.Done);
    EXPECT_EQ(routines.RunningCount(), 0u);
}

TEST_F(RoutinesTest, OwnerlessRoutineAndSchedulerTeardownDestroyFrames) {
    {
        // Only w is ticked, so steps reaching 2 shows that the ownerless routine went to r and not
        // to the fixture's scheduler. At the end of the block r is destroyed before w, with the
        // routine still suspended, and its frame must go too.
        World w;
        Routines r(w);
        RoutineHandle h = StartRoutine(Forever(&live, &steps));
        w.Tick();
        EXPECT_EQ(steps, 2);
        EXPECT_TRUE(h.IsRunning());
    }
    EXPECT_EQ(live, 0);
}

}  // namespace
