/*
 * Steps a world frame by frame and compares tweened values with hand-worked ones. Tests start
 * tweens through the free functions, advance with Frames(), where 60 frames make one second, then
 * read the value, the callbacks or the manager's state. Midpoints get a tolerance since they
 * depend on float time, while many end values are compared exactly, so a tween has to land on its
 * end. Later tests turn to lifetime: kills, destroyed targets, finished handles and tweens started
 * from callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace engine;
using namespace engine::tween;

namespace {

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, MovesToTheEndInItsDurationAndCompletesOnce) {
    Node* n = world.CreateNode("N");
    int completed = 0;
    // 0.5 s is 30 frames, so 15 frames reach the halfway point (3, 1.5).
    DOMove(n, {6, 3, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(15);
    EXPECT_NEAR(n->Position().x, 3, 1e-3f);
    EXPECT_NEAR(n->Position().y, 1.5f, 1e-3f);
    EXPECT_TRUE(tweens.IsTweening(n));
    Frames(15);
    EXPECT_EQ(n->Position(), (Vec3{6, 3, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweens.IsTweening(n));
    Frames(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    // Unset undoes the Linear that ValueTo applies, so the default ease shows: at half time 1 -
    // 0.5 * 0.5 = 0.75.
    ValueTo(1, 0.5f).SetEase(Ease::Unset);
    Frames(15);
    EXPECT_NEAR(value, 0.75f, 1e-3f);
}

TEST_F(TweenTest, EaseByName) {
    ValueTo(1, 0.5f).SetEase("OutCubic");
    Frames(15);
    EXPECT_NEAR(value, 0.875f, 1e-3f);
}

TEST_F(TweenTest, DelayedTweenStartsFromTheValueFoundWhenTheDelayEnds) {
    ValueTo(10, 0.5f).SetDelay(0.25f);
    Frames(10);
    EXPECT_EQ(value, 0);
    value = 4;  // something else moved it meanwhile
    // Five frames finish the 15-frame delay and 15 more cover half the duration, so the value is
    // halfway from 4 to 10.
    Frames(5 + 15);
    EXPECT_NEAR(value, 7, 1e-3f);
    Frames(15);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, FromAndRelative) {
    Node* n = world.CreateNode("Toast");
    n->SetLocalPosition({0, 10, 0});
    // Relative adds 300 to the starting height of 10; 2 s are the 15 + 105 frames below.
    DOLocalMoveY(n, 300, 2).SetRelative().SetEase(Ease::Linear);
    // From replaces the start, not the end: 1.5 runs down to 1 and passes 1.25 at half time.
    ValueTo(1, 0.5f).From(1.5f);
    Frames(15);
    EXPECT_NEAR(value, 1.25f, 1e-3f);
    Frames(105);
    EXPECT_NEAR(n->LocalPosition().y, 310, 1e-3f);
}

// Loop settings of a 1 s linear tween of 0 -> 1, sampled after some seconds.
struct LoopCase {
    // Becomes the suffix of the generated test's name, so it must be unique and hold just letters
    // and digits.
    const char* Name;
    // Number of passes; -1 repeats without end.
    int Loops;
    LoopType Type;
    float At;
    float Expected;
    bool StillTweening;
};

class TweenLoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValueAfter) {
    const LoopCase& c = GetParam();
    int steps = 0, completes = 0;
    Tween t = ValueTo(1, 1).SetLoops(c.Loops, c.Type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    // Adding 0.5 rounds to the nearest frame, so float error in At * 60 cannot drop one: 1.25 s
    // gives 75 frames.
    Frames(static_cast<int>(c.At * 60 + 0.5f));
    EXPECT_NEAR(value, c.Expected, 1e-3f);
    EXPECT_EQ(t.IsActive(), c.StillTweening);
    // A finished tween reports a step for each pass, the last included, but completes once.
    if (!c.StillTweening && c.Loops > 0) {
        EXPECT_EQ(steps, c.Loops);
        EXPECT_EQ(completes, 1);
    }
    if (c.StillTweening) {
        EXPECT_EQ(completes, 0);
    }
}

// After 1.25 s a second pass is a quarter done: Restart gives 0.25, Yoyo runs back to 0.75, and
// Incremental continues from 1 to 1.25. At 9.25 s the endless Yoyo is in its tenth pass, again a
// backward one, hence 0.75.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenLoopTest,
    ::testing::Values(LoopCase{"RestartSecondPass", 2, LoopType::Restart, 1.25f, 0.25f, true},
                      LoopCase{"RestartDone", 2, LoopType::Restart, 3, 1, false},
                      LoopCase{"YoyoComingBack", 2, LoopType::Yoyo, 1.25f, 0.75f, true},
                      LoopCase{"YoyoDoneAtStart", 2, LoopType::Yoyo, 3, 0, false},
                      LoopCase{"YoyoThreePassesEndsAtEnd", 3, LoopType::Yoyo, 4, 1, false},
                      LoopCase{"IncrementalSecondPass", 2, LoopType::Incremental, 1.25f, 1.25f, true},
                      LoopCase{"IncrementalDone", 3, LoopType::Incremental, 4, 3, false},
                      LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, 9.25f, 0.75f, true},
                      LoopCase{"EndlessRestart", -1, LoopType::Restart, 10.5f, 0.5f, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TweenTest, KillByTextAndNumberId) {
    float a = 0, b = 0, c = 0;
    // The inner lambdas capture v by reference, which binds them to the caller's variable, so they
    // stay valid after tweenOf returns.
    auto tweenOf = [](float& v) { return To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1, 1); };
    tweenOf(a).SetId("MoveCamera");
    tweenOf(b).SetId(7);
    tweenOf(c).SetId("7");
    Frames(6);
    EXPECT_EQ(KillById("MoveCamera"), 1);
    EXPECT_EQ(KillById(7), 1);
    const float a0 = a, b0 = b;
    Frames(6);
    EXPECT_EQ(a, a0);
    EXPECT_EQ(b, b0);
    EXPECT_GT(c, b0);  // the text "7" is another id
    EXPECT_TRUE(tweens.IsTweeningId("7"));
    EXPECT_FALSE(tweens.IsTweeningId("MoveCamera"));
}

TEST_F(TweenTest, KillByTargetOptionallyCompletes) {
    Node* a = world.CreateNode("A");
    Node* b = world.CreateNode("B");
    Node* other = world.CreateNode("Other");
    int completedA = 0, completedB = 0;
    DOMoveX(a, 10, 1).OnComplete([&] { ++completedA; });
    DOScale(a, 2, 1);
    DOMoveX(b, 10, 1).OnComplete([&] { ++completedB; });
    DOMoveX(other, 10, 1);
    Frames(6);
    EXPECT_EQ(Kill(a), 2);
    // Passing true jumps to the end and runs OnComplete inside the call, before another frame.
    EXPECT_EQ(Kill(b, true), 1);
    const float ax = a->Position().x;
    EXPECT_EQ(b->Position().x, 10);
    EXPECT_EQ(completedB, 1);
    // With the 6 frames before, this passes the full second, so the untouched tween ends while the
    // killed one stays at ax.
    Frames(60);
    EXPECT_EQ(a->Position().x, ax);
    EXPECT_EQ(completedA, 0);
    EXPECT_EQ(other->Position().x, 10);
}

class Gauge : public ComponentT<Gauge> {
public:
    float Level = 0;
    int Writes = 0;
};

TEST_F(TweenTest, DestroyedTargetIsNeverTouchedAndItsTweenJustDies) {
    Node* n = world.CreateNode("N");
    Gauge* g = n->AddComponent<Gauge>();
    int completed = 0;
    // Points into the gauge, so it can be read just until the node is destroyed.
    int* writes = &g->Writes;
    // The lambdas hold a raw pointer; SetTarget is what ties the tween to the gauge's lifetime.
    To<float>([g] { return g->Level; }, [g](float v) { g->Level = v; ++g->Writes; }, 1, 1).SetTarget(g).OnComplete(
        [&] { ++completed; });
    Tween move = DOMove(n, {5, 5, 0}, 1).OnComplete([&] { ++completed; });
    Frames(3);
    EXPECT_EQ(*writes, 3);
    world.DestroyImmediate(n);  // the gauge goes with it; ASan would catch a late write
    Frames(120);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, TargetDestroyedBeforeTheTweenStartsIsNotReadEither) {
    Node* n = world.CreateNode("N");
    Gauge* g = n->AddComponent<Gauge>();
    bool read = false;
    // The getter records that it ran, and the delay puts off reading the start value until after
    // the node is gone.
    To<float>([g, &read] { read = true; return g->Level; }, [g](float v) { g->Level = v; }, 1, 1)
        .SetTarget(g)
        .SetDelay(0.5f);
    world.DestroyImmediate(n);
    Frames(60);
    EXPECT_FALSE(read);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
    float game = 0, real = 0;
    To<float>([&] { return game; }, [&](float v) { game = v; }, 1, 0.5f);
    To<float>([&] { return real; }, [&](float v) { real = v; }, 1, 0.5f).SetUpdate(true);
    // Scaled time stands still from here, while the SetUpdate(true) tween keeps counting real
    // frames.
    world.Clock().TimeScale = 0;
    Frames(30);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    world.Clock().TimeScale = 1;
    Frames(30);
    EXPECT_EQ(game, 1);
}

TEST_F(TweenTest, RotationGoesStraightToTheTargetAngle) {
    Node* n = world.CreateNode("Panel");
    // The angle is interpolated as a plain number: -720 stays two full turns instead of wrapping
    // to 0.
    DORotate(n, -720, 1).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(n->Rotation(), -180, 1e-2f);  // not the short way round (which would be 0)
    Frames(15);
    EXPECT_NEAR(n->Rotation(), -360, 1e-2f);
    Frames(30);
    EXPECT_EQ(n->Rotation(), -720);
}

TEST_F(TweenTest, LocalRotationOfAChildTurnsWithItsParent) {
    Node* parent = world.CreateNode("Seesaw");
    Node* child = world.CreateNode("Seat", parent);
    parent->SetRotation(30);
    // The child ends at 15 within a parent at -15, so its world angle is 0.
    DOLocalRotate(child, 15, 0.5f);
    DORotate(parent, -15, 0.5f);
    Frames(30);
    EXPECT_NEAR(child->LocalRotation(), 15, 1e-4f);
    EXPECT_NEAR(child->Rotation(), 0, 1e-4f);
}

TEST_F(TweenTest, PausePlayAndComplete) {
    Tween t = ValueTo(1, 1);
    Frames(30);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // These frames must not count towards the tween, which resumes from 0.5 and reaches 0.75 after
    // 15 more.
    Frames(30);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    t.Play();
    Frames(15);
    EXPECT_NEAR(value, 0.75f, 1e-3f);
    int completed = 0;
    t.OnComplete([&] { ++completed; }).Complete();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(2);
    t.Kill(true);  // a finished tween's handle does nothing
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EndlessTweenCannotCompleteButCanBeKilled) {
    Tween t = ValueTo(1, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Frames(10);
    // An endless tween has no end to jump to, so this leaves it playing.
    t.Complete();
    EXPECT_TRUE(t.IsPlaying());
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TweenMadeInUpdateMovesInThatFrame) {
    struct Mover : ComponentT<Mover> {
        void Update() override {
            // Done limits this to the first Update. One frame covers 6 / 60 = 0.1, which shows up
            // in the same tick only if tweens advance after Update.
            if (!Done) DOMoveX(&GetNode(), 6, 1).SetEase(Ease::Linear);
            Done = true;
        }
        bool Done = false;
    };
    Node* n = world.CreateNode("N");
    n->AddComponent<Mover>();
    world.Tick();
    EXPECT_NEAR(n->Position().x, 0.1f, 1e-4f);
}

TEST_F(TweenTest, DelayedCallFiresOnTimeAndDiesById) {
    int a = 0, b = 0;
    DelayedCall(0.5f, [&] { ++a; });
    DelayedCall(0.5f, [&] { ++b; }).SetId("later");
    // One frame short of the 30 that make 0.5 s, so neither call has fired and "later" can still
    // be killed.
    Frames(29);
    EXPECT_EQ(a, 0);
    KillById("later");
    Frames(1);
    EXPECT_EQ(a, 1);
    Frames(30);
    EXPECT_EQ(b, 0);
}

TEST_F(TweenTest, CallbackMayKillAndStartTweens) {
    Node* n = world.CreateNode("N");
    // The callback kills by the node whose tween is just completing, then starts another on it, so
    // both happen while that tween is being finished.
    DOMoveX(n, 1, 0.1f).OnComplete([n] {
        Kill(n);
        DOMoveX(n, 2, 0.1f).SetEase(Ease::Linear);
    });
    // x is exactly 1 after this: the tween started by the callback has not moved yet and takes the
    // next 6 frames.
    Frames(6);
    EXPECT_EQ(n->Position().x, 1);
    Frames(6);
    EXPECT_EQ(n->Position().x, 2);
}

}  // namespace
