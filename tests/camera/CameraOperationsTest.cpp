/*
 * Checks the camera controller's dealings with the rest of the game: the up and down hand hints,
 * limits and moves set by code, the size tween, the click test and the tablet size. For the hints,
 * a fixture replaces the two static hooks with recorders that append a text to a list, and the
 * tests move the view and compare that list. The remaining tests call the controller directly and
 * read the camera back.
 */
#include "CameraFixture.h"

#include "core/GameManagerData.h"

namespace {

class Hands : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        CameraController::SetActiveUp.Set([this](bool on) { calls.push_back(on ? "up on" : "up off"); });
        CameraController::SetActiveDown.Set([this](bool on) { calls.push_back(on ? "down on" : "down off"); });
        // Each test starts from an empty record, whatever happened during set-up.
        calls.clear();
    }
    void At(float y) {
        controller->MoveCamera({0, y, -10});
        Frames(1);
    }
    // Hides the base fixture's member of the same name, which holds the delayed calls; here and in
    // derived tests the name means this record.
    std::vector<std::string> calls;
};

struct HandCase {
    const char* Name;
    float Y;
    std::vector<std::string> Calls;
};

class HandZones : public Hands, public ::testing::WithParamInterface<HandCase> {};

// From the middle (latch clear) to one height: which hands change.
TEST_P(HandZones, ShowTheWayThatIsLeft) {
    const HandCase& c = GetParam();
    At(8);
    calls.clear();
    At(c.Y);
    EXPECT_EQ(calls, c.Calls);
}

// At size 6 the lower bound is 6 - 5 = 1: a height of 1 still counts as the bottom and 1.1 does
// not. The upper bound, 16, is itself outside the top zone. In each pair the opposite hand goes
// off before the wanted one comes on.
INSTANTIATE_TEST_SUITE_P(
    Cases, HandZones,
    ::testing::Values(HandCase{"BottomShowsUp", 0, {"down off", "up on"}},
                      HandCase{"SizeMinus5ShowsUp", 1, {"down off", "up on"}},
                      HandCase{"JustAboveBottomChangesNothing", 1.1f, {}},
                      HandCase{"MiddleChangesNothing", 10, {}},
                      HandCase{"At16ChangesNothing", 16, {}},
                      HandCase{"Above16ShowsDown", 16.5f, {"up off", "down on"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Hands, TheUpHandShowsOnceUntilTheViewLeavesTheBottom) {
    At(8);
    At(0);
    // Without a latch, each of these frames at the bottom would add another pair of calls.
    Frames(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"down off", "up on"}));
    // Leaving the bottom clears the latch, so the return gives a second pair, 4 calls in all.
    At(5);
    At(0);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(Hands, TheDownHandWaitsForTheFingerToLetGo) {
    At(14);
    Press({360, 640});
    // 300 pixels at 100 pixels a unit raise the view by 3, from 14 to 17. That is past 16, but the
    // finger is still down, so no call may come yet.
    MoveTo({360, 340}, 10);  // to y = 17
    EXPECT_TRUE(calls.empty());
    Release();
    controller->ActiveScroll(false);  // keep the fling out of it
    Frames(1);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "down on");
}

TEST_F(Hands, DoneHintsLeaveHandsAndLimitsAlone) {
    // With this flag set the room view neither calls the hooks, though 0 and 20 lie in the two
    // hand zones, nor writes its own limits over 2 and 30.
    controller->IsDoneTusGamePlay = true;
    controller->UpdateCameraLimit({2, 30});
    At(0);
    At(20);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(controller->CameraLimit().x, 2);
    EXPECT_FLOAT_EQ(controller->CameraLimit().y, 30);
    // Without hooks installed (no gameplay screen) the room logic runs and nothing fails.
    CameraController::SetActiveUp.Clear();
    CameraController::SetActiveDown.Clear();
    // Clearing the flag hands the limits back to the room view, and one frame is enough to bring
    // the upper one to 19.
    controller->IsDoneTusGamePlay = false;
    At(0);
    EXPECT_FLOAT_EQ(controller->CameraLimit().y, 19);
}

// ---------------------------------------------------------------- program moves

TEST_F(CameraFixture, UpdateCameraLimitGoesToTheLowestAtXZeroAndKeepsZ) {
    // Outside the room view the limits given here stay; otherwise the next frame would replace
    // them.
    controller->IsOnGameplay = false;
    controller->SetPosCamera({2, 7, -12});
    controller->UpdateCameraLimit({1, 50});
    EXPECT_EQ(CameraPos().x, 0);
    EXPECT_EQ(CameraPos().y, 1);
    EXPECT_EQ(CameraPos().z, -12);
    // Reversed limits are put in order rather than pinning the view.
    controller->UpdateCameraLimit({40, 3});
    EXPECT_FLOAT_EQ(controller->CameraLimit().x, 3);
    EXPECT_FLOAT_EQ(controller->CameraLimit().y, 40);
    EXPECT_EQ(CameraPos().y, 3);
    Press({360, 1200});
    MoveTo({360, 100}, 10);
    // The drag of 1100 pixels is worth 11 units, from 3 to 14, which the old upper limit in the
    // swapped position would not have allowed.
    EXPECT_NEAR(CameraPos().y, 14, 1e-4);
}

TEST_F(CameraFixture, SetOrthographicSizeTweensOverASecondAndReplacesARunningOne) {
    controller->SetOrthographicSize(8);
    Frames(30);
    EXPECT_GT(camera->OrthographicSize, 6);
    EXPECT_LT(camera->OrthographicSize, 8);
    // 30 + 31 frames are one more than a second, which leaves room for rounding in the summed
    // frame times.
    Frames(31);
    EXPECT_FLOAT_EQ(camera->OrthographicSize, 8);
    controller->SetOrthographicSize(10);
    Frames(20);
    // The first tween still has 40 frames to run. Left alive, it would keep pulling the size
    // towards 10 and the final 5 would not hold.
    controller->SetOrthographicSize(5);
    Frames(61);
    EXPECT_FLOAT_EQ(camera->OrthographicSize, 5);
}

TEST_F(CameraFixture, ClickableOnlyWhileThePointerStaysNearThePress) {
    Press({100, 100});
    EXPECT_TRUE(controller->Clickable());
    MoveTo({103, 103}, 1);
    EXPECT_TRUE(controller->Clickable());
    // The distance counts from the press: (4, 5) is about 6.4 pixels away and too far, while (3,
    // 3), about 4.2, was accepted. From the previous position this move is only about 2.2.
    MoveTo({104, 105}, 1);
    EXPECT_FALSE(controller->Clickable());
}

TEST_F(CameraFixture, CameraSizesAddOneOnTablets) {
    EXPECT_FLOAT_EQ(CameraController::TabletSize(6), 6);  // no app data yet: a phone
    GameManagerData* data = GameManagerData::Instance();
    ASSERT_NE(data, nullptr);
    data->IsTablet = false;
    EXPECT_FLOAT_EQ(CameraController::TabletSize(6), 6);
    data->IsTablet = true;
    EXPECT_FLOAT_EQ(CameraController::TabletSize(6), 7);
    // The tablet allowance is a flat unit, not a factor, so 7.5 becomes 8.5 just as 6 becomes 7.
    EXPECT_FLOAT_EQ(CameraController::TabletSize(7.5f), 8.5f);
}

}  // namespace
