/*
 * Exercises delayed calls in a world ticked by hand, so each test knows on which frame a call
 * falls due. Invoke schedules a function for an owner node, Frames or Tick moves the world on, and
 * counters or tags then show which functions ran and in what order. The cases also cover paused
 * game time, cancelling, destroyed owners and a call that throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TimeFixture.h"

using namespace engine;

namespace {

class DelayedCallsTest : public TimeFixture {
protected:
    Node* owner = world.CreateNode("Owner");
};

TEST_F(DelayedCallsTest, FiresOnceOnTheFrameItIsDue) {
    int calls = 0;
    // 0.1 s is six frames of 1/60 s, so five frames leave it pending and the sixth runs it.
    Invoke(owner, 0.1f, [&] { ++calls; });
    Frames(5);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallsTest, ZeroDelayWaitsForTheNextFrame) {
    int calls = 0;
    owner->AddComponent<StepProbe>();
    // Scheduling from the Input phase puts the call inside frame 1, where a zero delay could
    // otherwise still run in the same tick.
    world.AddPhaseHook(FramePhase::Input, [&] {
        if (world.Clock().FrameCount == 1) Invoke(owner, 0, [&] { ++calls; });
    });
    world.Tick();
    EXPECT_EQ(calls, 0);
    world.Tick();
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallsTest, GameTimeCallsWaitWhilePausedRealTimeCallsDoNot) {
    std::vector<std::string> fired;
    Invoke(owner, 0.5f, [&] { fired.push_back("game"); });
    Invoke(owner, 0.5f, [&] { fired.push_back("real"); }, true);
    world.Clock().TimeScale = 0;
    // 60 frames are one real second, past the 0.5 s of the real-time call, while the game-time
    // call still has all its 30 frames to go.
    Frames(60);
    EXPECT_EQ(fired, std::vector<std::string>{"real"});
    world.Clock().TimeScale = 1;
    Frames(30);
    EXPECT_EQ(fired, (std::vector<std::string>{"real", "game"}));
}

TEST_F(DelayedCallsTest, CallOfADestroyedOwnerNeverRuns) {
    int calls = 0;
    Node* other = world.CreateNode("Other");
    Invoke(owner, 0.1f, [&] { ++calls; });
    Invoke(other, 0.1f, [&] { calls += 10; });
    world.Destroy(owner);  // pending until the end of this frame: already too late to run
    Frames(10);
    EXPECT_EQ(calls, 10);
}

TEST_F(DelayedCallsTest, CancelByIdAndByOwner) {
    int calls = 0;
    Node* other = world.CreateNode("Other");
    // The weights 1, 10 and 100 make the sum name the calls that ran: 100 means only the other
    // node's.
    const int id = Invoke(owner, 0.1f, [&] { calls += 1; });
    Invoke(owner, 0.2f, [&] { calls += 10; });
    Invoke(other, 0.2f, [&] { calls += 100; });
    EXPECT_TRUE(delayed.IsPending(id));
    delayed.Cancel(id);
    EXPECT_FALSE(delayed.IsPending(id));
    EXPECT_EQ(delayed.PendingCount(owner), 1u);
    CancelInvoke(owner);
    EXPECT_EQ(delayed.PendingCount(owner), 0u);
    Frames(20);
    EXPECT_EQ(calls, 100);
}

TEST_F(DelayedCallsTest, DueCallsRunInDueOrderAndMayScheduleMore) {
    std::vector<std::string> fired;
    // Both delays are shorter than one frame (about 0.0167 s), and the later one is registered
    // first, so the log shows ordering by due time rather than by registration.
    Invoke(owner, 0.015f, [&] { fired.push_back("late"); });
    Invoke(owner, 0.01f, [&] {
        fired.push_back("early");
        Invoke(owner, 0, [&] { fired.push_back("chained"); });
    });
    world.Tick();  // both are due in the first frame; the chained one waits for the next
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "late"}));
    world.Tick();
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "late", "chained"}));
}

TEST_F(DelayedCallsTest, ThrowingCallDoesNotStopTheOthers) {
    int calls = 0;
    Invoke(owner, 0.01f, [] { throw std::runtime_error("bad"); });
    Invoke(owner, 0.01f, [&] { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
