/*
 * Tests sequences, which place tweens, pauses and callbacks on one timeline and play them as a
 * unit. Append puts an item at the end, Join starts one together with the last item, and Insert
 * puts one at a given time. The tests tick frames of 1/60 s and compare values with the position
 * each item should have reached. Others cover looping, killing, destroyed targets, real time and
 * items added too late. A sequence has to be filled before it starts playing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace engine;
using namespace engine::tween;

namespace {

class SequenceTest : public TweenFixture {};

TEST_F(SequenceTest, StepsRunOneAfterAnotherEachFromWhereThePreviousEnded) {
    Node* content = world.CreateNode("Content");
    std::vector<std::string> events;
    Sequence s = NewSequence();
    s.Append(DOScale(content, 1.3f, 0.3f).SetEase(Ease::InCubic))
        .Append(DOScale(content, 0.01f, 0.3f).SetEase(Ease::OutCubic).OnStart([&] { events.push_back("shrink"); }))
        .AppendCallback([&] { events.push_back("hidden"); })
        .OnComplete([&] { events.push_back("done"); });
    Frames(9);  // 0.15 s: in-cubic at half way
    // In-cubic at half way gives 0.5 cubed = 0.125, so the scale is 1 + 0.3 * 0.125 = 1.0375.
    EXPECT_NEAR(content->LocalScale().x, 1 + 0.3f * 0.125f, 1e-3f);
    EXPECT_TRUE(events.empty());
    Frames(9);  // 0.3 s
    EXPECT_NEAR(content->LocalScale().x, 1.3f, 1e-3f);
    Frames(9);  // 0.45 s: the second step is half way from 1.3, out-cubic
    EXPECT_EQ(events, std::vector<std::string>{"shrink"});
    // Out-cubic at half way gives 1 - 0.125 = 0.875, so the scale is 1.3 - 1.29 * 0.875, about
    // 0.171. That holds only if the step reads its start value when it begins, not when it is
    // created.
    EXPECT_NEAR(content->LocalScale().x, 1.3f + (0.01f - 1.3f) * 0.875f, 1e-3f);
    Frames(9);
    EXPECT_NEAR(content->LocalScale().x, 0.01f, 1e-5f);
    EXPECT_EQ(events, (std::vector<std::string>{"shrink", "hidden", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinInsertIntervalAndCallbacksTakeTheirPlaces) {
    float a = 0, b = 0, c = 0;
    // The lambdas capture the caller's variable itself, not a copy, so a, b and c have to outlive
    // the ticks that drive them.
    auto lin = [](float& v, float to, float d) {
        return To<float>([&v] { return v; }, [&v](float x) { v = x; }, to, d).SetEase(Ease::Linear);
    };
    std::vector<std::pair<std::string, uint64_t>> calls;
    Sequence s = NewSequence();
    s.Append(lin(a, 1, 0.5f))                         // 0 .. 0.5
        .Join(lin(b, 1, 1))                           // 0 .. 1 (with the last item)
        .AppendInterval(0.5f)                         // 1 .. 1.5
        .AppendCallback([&] { calls.emplace_back("cb", world.Clock().FrameCount); })  // at 1.5
        .Insert(0.25f, lin(c, 1, 0.5f));              // 0.25 .. 0.75
    // Joining b stretches the end from 0.5 to 1 and the interval moves it to 1.5. The inserted c
    // ends at 0.75, inside that span, so it adds nothing.
    EXPECT_NEAR(s.Duration(), 1.5f, 1e-5f);
    Frames(30);  // 0.5 s
    EXPECT_NEAR(a, 1, 1e-4f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    // c started at 0.25 s, so at 0.5 s it is half way through its own 0.5 s.
    EXPECT_NEAR(c, 0.5f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(b, 1, 1e-4f);
    EXPECT_NEAR(c, 1, 1e-4f);
    Frames(29);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    ASSERT_EQ(calls.size(), 1u);
    // 1.5 s at 60 frames a second is frame 90.
    EXPECT_EQ(calls[0].second, 90u);
}

TEST_F(SequenceTest, LargeStepFinishesEveryPassedItemInOrder) {
    std::vector<std::string> order;
    Sequence s = NewSequence();
    s.Append(ValueTo(1, 0.1f).OnComplete([&] { order.push_back("first"); }))
        .AppendCallback([&] { order.push_back("callback"); })
        .Append(ValueTo(5, 0.1f).OnComplete([&] { order.push_back("second"); }));
    // Updates the tweens directly with a full second, so one step jumps past the whole 0.2 s
    // sequence and no item may be skipped.
    tweens.Update(1, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "callback", "second"}));
    EXPECT_EQ(value, 5);
}

TEST_F(SequenceTest, RestartLoopsRewindEveryStep) {
    Node* n = world.CreateNode("N");
    int callbacks = 0;
    Sequence s = NewSequence();
    s.Append(DOMoveX(n, 1, 0.5f).SetEase(Ease::Linear))
        .Append(DOMoveY(n, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(2);
    // The first pass takes 60 frames, and 15 more bring the x step half way again. y must be back
    // at 0 although its step has not begun in this pass.
    Frames(60 + 15);  // second pass, a quarter in
    EXPECT_NEAR(n->Position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(n->Position().y, 0, 1e-4f);
    EXPECT_EQ(callbacks, 1);
    Frames(45);
    EXPECT_EQ(n->Position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(callbacks, 2);
}

TEST_F(SequenceTest, YoyoSequenceComesBack) {
    Sequence s = NewSequence();
    s.Append(ValueTo(1, 0.5f)).Append(ValueTo(3, 0.5f)).SetLoops(2, LoopType::Yoyo);
    // The way back runs from 3 through 1 to 0. After 0.25 s it is half way from 3 to 1, at 2, and
    // 30 frames later half way from 1 to 0, at 0.5.
    Frames(60 + 15);  // coming back through the second step
    EXPECT_NEAR(value, 2, 1e-3f);
    Frames(30);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(value, 0, 1e-4f);
}

TEST_F(SequenceTest, StepWithADestroyedTargetDropsOutTheRestGoesOn) {
    Node* gone = world.CreateNode("Gone");
    Node* stays = world.CreateNode("Stays");
    bool done = false;
    Sequence s = NewSequence();
    s.Append(DOMoveX(gone, 5, 0.5f)).Join(DOMoveX(stays, 5, 0.5f)).OnComplete([&] { done = true; });
    Frames(5);
    // Destroyed five frames into a 30-frame step, so the sequence has to reach its end and call
    // OnComplete with one tween gone.
    world.DestroyImmediate(gone);
    Frames(40);
    EXPECT_EQ(stays->Position().x, 5);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, KillByTargetReachesNestedTweensAndKillingTheSequenceStopsAll) {
    Node* a = world.CreateNode("A");
    Node* b = world.CreateNode("B");
    Sequence s = NewSequence();
    s.Append(DOMoveX(a, 5, 1).SetEase(Ease::Linear)).Join(DOMoveX(b, 5, 1).SetEase(Ease::Linear)).SetId("intro");
    Frames(30);
    EXPECT_TRUE(IsTweening(a));
    EXPECT_EQ(Kill(a), 1);
    EXPECT_FALSE(IsTweening(a));
    // Six frames are 0.1 s, which moves b from 2.5 to 3.0 while the killed a stays at 2.5.
    Frames(6);
    EXPECT_NEAR(a->Position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(b->Position().x, 3.0f, 1e-3f);
    // The id belongs to the sequence, which counts as one kill, and b stops with it.
    EXPECT_EQ(KillById("intro"), 1);
    Frames(6);
    EXPECT_NEAR(b->Position().x, 3.0f, 1e-3f);
    EXPECT_FALSE(IsTweening(b));
}

TEST_F(SequenceTest, RealTimeSequenceDrivesItsStepsWhilePaused) {
    Node* panel = world.CreateNode("Panel");
    // Real time is set on the sequence only; the nested scale tween follows its parent's clock and
    // so finishes while the game is paused.
    NewSequence().Append(DOScale(panel, 2, 0.5f)).SetUpdate(true);
    world.Clock().TimeScale = 0;
    Frames(30);
    EXPECT_EQ(panel->LocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(SequenceTest, ItemsAddedAfterItStartedAreIgnored) {
    Sequence s = NewSequence();
    s.Append(ValueTo(1, 0.5f));
    Frames(1);
    float other = 0;
    s.Append(To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 0.1f));
    // The refused item leaves the length at 0.5 s.
    EXPECT_NEAR(s.Duration(), 0.5f, 1e-6f);
    Frames(60);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(other, 1);  // the refused tween plays on its own
}

}  // namespace
