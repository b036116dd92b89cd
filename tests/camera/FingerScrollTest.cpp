#include "CameraFixture.h"

#include <cmath>

namespace {

struct ScrollCase {
    const char* Name;
    float Size;
    bool OnGameplay;
    float StartY;
    float FromY, ToY;  // pointer pixels
    float ExpectedY;
};

class FingerScroll : public CameraFixture, public ::testing::WithParamInterface<ScrollCase> {};

// The camera follows the finger at 100 pixels a unit, against the finger (grabbing the
// room), stays inside its limits, and sits at x = 0 whatever it was and wherever the finger
// wanders sideways.
TEST_P(FingerScroll, FollowsThePointerWithinTheLimits) {
    const ScrollCase& c = GetParam();
    camera->OrthographicSize = c.Size;
    controller->IsOnGameplay = c.OnGameplay;
    // The room view rewrote the limits in the fixture's first frame; the map sets its own.
    if (!c.OnGameplay) controller->UpdateCameraLimit({0, 25});
    controller->MoveCamera({1.5f, c.StartY, -10});
    Frames(1);
    Press({200, c.FromY});
    MoveTo({420, c.ToY}, 20);
    EXPECT_NEAR(CameraPos().y, c.ExpectedY, 1e-4);
    EXPECT_FLOAT_EQ(CameraPos().x, 0);
    EXPECT_FLOAT_EQ(CameraPos().z, -10);
    EXPECT_TRUE(controller->IsTouching());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FingerScroll,
    ::testing::Values(ScrollCase{"FingerDown300RaisesBy3", 6, true, 0, 900, 600, 3},
                      ScrollCase{"FingerUp250LowersBy2_5", 6, true, 5, 300, 550, 2.5f},
                      ScrollCase{"RoomTopIs19", 6, true, 10, 1200, 0, 19},
                      ScrollCase{"RoomBottomIsSizeMinus6", 6, true, 1, 200, 1000, 0},
                      ScrollCase{"Size9RoomBottomIs3", 9, true, 4, 200, 1200, 3},
                      ScrollCase{"Size9RoomTopIs19", 9, true, 17, 1200, 200, 19},
                      ScrollCase{"OutsideTheRoomStartLimitsAllow22", 6, false, 10, 1200, 0, 22},
                      ScrollCase{"OutsideTheRoomStartLimitsStopAt25", 6, false, 15, 1270, 0, 25}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CameraFixture, StartLimitsAre0And25UntilTheRoomViewSetsItsOwn) {
    engine::Node* n = world->CreateNode("Other");
    n->AddComponent<engine::Camera>()->OrthographicSize = 9;
    auto* other = n->AddComponent<CameraController>();
    EXPECT_FLOAT_EQ(other->CameraLimit().x, 0);
    EXPECT_FLOAT_EQ(other->CameraLimit().y, 25);
    EXPECT_FLOAT_EQ(other->OriginSize(), 6);
    other->IsOnGameplay = true;
    Frames(1);
    EXPECT_FLOAT_EQ(other->CameraLimit().x, 3);
    EXPECT_FLOAT_EQ(other->CameraLimit().y, 19);
}

TEST_F(CameraFixture, APopupOpenKeepsTheCameraStillAndClosingItDoesNotJump) {
    controller->MoveCamera({0, 5, -10});
    bool popup = false;
    CameraController::PopupShown = [&] { return popup; };
    Press({360, 900});
    MoveTo({360, 800}, 5);
    EXPECT_NEAR(CameraPos().y, 6, 1e-4);
    popup = true;
    MoveTo({360, 400}, 10);
    EXPECT_NEAR(CameraPos().y, 6, 1e-4);
    popup = false;
    Frames(1);
    EXPECT_NEAR(CameraPos().y, 6, 1e-4);  // the drag goes on from where the finger is now
    MoveTo({360, 300}, 5);
    EXPECT_NEAR(CameraPos().y, 7, 1e-4);
    Release();

    // A press made while the popup is up is the popup's, even after it closes.
    controller->ActiveScroll(false);
    controller->ActiveScroll(true);
    popup = true;
    const float y = CameraPos().y;
    Press({360, 900});
    popup = false;
    MoveTo({360, 500}, 10);
    EXPECT_FLOAT_EQ(CameraPos().y, y);
}

// ---------------------------------------------------------------- fling

class Fling : public CameraFixture {
protected:
    // A press and `frames - 1` moves: the drag lasts `frames` / 60 s; then the release.
    void Stroke(float fromY, float toY, int frames) {
        Press({360, fromY});
        MoveTo({360, toY}, frames - 1);
        Release();
    }
};

TEST_F(Fling, OneSecondDragOf300PixelsFlingsAt3UnitsASecondSlowingFivePercentAFrame) {
    controller->MoveCamera({0, 10, -10});
    Press({360, 400});
    MoveTo({360, 700}, 59);
    const float released = CameraPos().y;
    EXPECT_NEAR(released, 7, 1e-4);
    Release();
    ASSERT_TRUE(controller->IsFlinging());
    // The finger went up, so the view keeps sinking: first step 3 x 0.95 units a second.
    float speed = 3 * 0.95f;
    EXPECT_NEAR(CameraPos().y, released - speed * DT, 1e-4);
    for (int i = 0; i < 5; ++i) {
        const float before = CameraPos().y;
        Frames(1);
        speed *= 0.95f;
        EXPECT_NEAR(before - CameraPos().y, speed * DT, 1e-5) << "frame " << i;
        EXPECT_FLOAT_EQ(CameraPos().x, 0);
    }
    Frames(400);
    EXPECT_FALSE(controller->IsFlinging());
    // The whole glide: 3/60 x 0.95 / 0.05 units.
    EXPECT_NEAR(CameraPos().y, 7 - 0.95f, 1e-3);
    const float rest = CameraPos().y;
    Frames(10);
    EXPECT_FLOAT_EQ(CameraPos().y, rest);
}

struct FlingCase {
    const char* Name;
    int Frames;
    float Pixels;
    bool Flings;
};

class FlingThresholds : public Fling, public ::testing::WithParamInterface<FlingCase> {};

TEST_P(FlingThresholds, OnlyDragsOfUsefulLengthAndDurationFling) {
    const FlingCase& c = GetParam();
    controller->MoveCamera({0, 10, -10});
    Stroke(640, 640 + c.Pixels, c.Frames);
    const float released = CameraPos().y;
    Frames(3);
    EXPECT_EQ(controller->IsFlinging(), c.Flings);
    if (!c.Flings) EXPECT_FLOAT_EQ(CameraPos().y, released);
    else EXPECT_LT(CameraPos().y, released);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlingThresholds,
    ::testing::Values(FlingCase{"ReleaseAfter0_05sDoesNot", 3, 300, false},
                      FlingCase{"After0_15sDoes", 9, 300, true},
                      FlingCase{"Under2sDoes", 114, 300, true},
                      FlingCase{"Over2sDoesNot", 126, 300, false},
                      FlingCase{"EightPixelsDoesNot", 30, 8, false},
                      FlingCase{"FifteenPixelsDoes", 30, 15, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Fling, AnAbortedDragLendsNoTimeToTheNext) {
    controller->MoveCamera({0, 10, -10});
    // A long drag cut off by a screen change: no fling is computed.
    Press({360, 640});
    MoveTo({360, 700}, 150);
    controller->ActiveScroll(false);
    Release();
    controller->ActiveScroll(true);
    // A short flick right after must fling on its own time.
    Stroke(640, 940, 12);
    EXPECT_TRUE(controller->IsFlinging());
}

TEST_F(Fling, StopsAtTheLimit) {
    controller->MoveCamera({0, 3, -10});
    Stroke(400, 560, 10);  // fast upward flick: the view sinks towards the bottom
    Frames(300);
    EXPECT_FALSE(controller->IsFlinging());
    EXPECT_FLOAT_EQ(CameraPos().y, 0);
    EXPECT_FLOAT_EQ(CameraPos().x, 0);
}

TEST_F(Fling, ANewPressStopsIt) {
    controller->MoveCamera({0, 10, -10});
    Stroke(400, 700, 12);
    ASSERT_TRUE(controller->IsFlinging());
    const float before = CameraPos().y;
    Press({360, 700});
    EXPECT_FALSE(controller->IsFlinging());
    Frames(5);
    EXPECT_FLOAT_EQ(CameraPos().y, before);  // held still: the finger keeps it there
}

TEST_F(Fling, ScrollSwitchedOffOrAProgramMoveStopsIt) {
    for (int how = 0; how < 3; ++how) {
        controller->MoveCamera({0, 10, -10});
        Stroke(400, 700, 12);
        ASSERT_TRUE(controller->IsFlinging()) << how;
        if (how == 0) controller->ActiveScroll(false);
        if (how == 1) controller->MoveCamera({0, 4, -10});
        if (how == 2) controller->SetPosCamera({0, 4, -10});
        EXPECT_FALSE(controller->IsFlinging()) << how;
        const float at = CameraPos().y;
        Frames(5);
        EXPECT_FLOAT_EQ(CameraPos().y, at) << how;
        controller->ActiveScroll(true);
    }
}

}  // namespace
