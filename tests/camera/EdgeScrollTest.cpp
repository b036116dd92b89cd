#include "CameraFixture.h"

namespace {

class EdgeScroll : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        item = MakeItem({0, 0, 0});
    }
    // Picks the item up at its centre.
    void Grab() {
        Press(ScreenOf(item->GetNode().Position()));
        ASSERT_TRUE(games->IsDragItem);
    }
    Item* item = nullptr;
};

// The item takes the finger: moving it through the middle of the screen leaves the view
// where it was, during the drag and after the release (no fling either).
TEST_F(EdgeScroll, APressOnADraggableItemDoesNotScroll) {
    controller->MoveCamera({0, 4, -10});
    Frames(1);
    item->GetNode().SetPosition({0, 4, 0});
    Grab();
    MoveTo({360, 300}, 15);
    EXPECT_FLOAT_EQ(CameraPos().y, 4);
    EXPECT_NEAR(item->GetNode().Position().y, 4 + (300.0f - 640) / (1280.0f / 12), 1e-3);
    Release();
    EXPECT_FALSE(games->IsDragItem);
    EXPECT_TRUE(controller->IsDragCamera);
    Frames(10);
    EXPECT_FLOAT_EQ(CameraPos().y, 4);
    EXPECT_FALSE(controller->IsFlinging());
}

TEST_F(EdgeScroll, APressOnAFixedItemStillScrolls) {
    item->IsDrag = false;
    Press(ScreenOf(item->GetNode().Position()));
    MoveTo({360, 340}, 10);
    EXPECT_NEAR(CameraPos().y, 3, 1e-4);
}

struct EdgeCase {
    const char* Name;
    float PointerY;
    float StartY;
    int Frames;  // frames held there, the arriving frame included
    float ExpectedY;
};

class EdgeZones : public EdgeScroll, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeZones, ScrollsOnlyInTheTopAndBottomFifth) {
    const EdgeCase& c = GetParam();
    controller->MoveCamera({0, c.StartY, -10});
    Frames(1);
    item->GetNode().SetPosition({0, c.StartY, 0});
    Grab();
    MoveTo({300, c.PointerY}, 1);
    Frames(c.Frames - 1);
    EXPECT_NEAR(CameraPos().y, c.ExpectedY, 1e-4);
    EXPECT_FLOAT_EQ(CameraPos().x, 0);
    EXPECT_FLOAT_EQ(CameraPos().z, -10);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeZones,
    ::testing::Values(EdgeCase{"TopEdgeRaises", 1270, 2, 25, 4},
                      EdgeCase{"JustInsideTopFifth", 1030, 2, 10, 2.8f},
                      EdgeCase{"JustBelowTopFifth", 1020, 2, 10, 2},
                      EdgeCase{"Middle", 640, 2, 30, 2},
                      EdgeCase{"JustAboveBottomFifth", 260, 5, 10, 5},
                      EdgeCase{"JustInsideBottomFifth", 250, 5, 10, 4.2f},
                      EdgeCase{"BottomEdgeLowers", 5, 5, 25, 3},
                      EdgeCase{"StopsAt19", 1270, 18.5f, 30, 19},
                      EdgeCase{"StopsAtSizeMinus6", 5, 0.5f, 30, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Held still at the top, the item rides up with the view (the event system drags it every
// frame), one step behind at most; let go there, it lands where it was shown.
TEST_F(EdgeScroll, TheDraggedItemKeepsUpWithTheView) {
    Grab();
    MoveTo({360, 1250}, 1);
    const float offset = item->GetNode().Position().y - CameraPos().y;
    Frames(120);
    EXPECT_NEAR(CameraPos().y, 121 * 0.08f, 1e-3);
    EXPECT_NEAR(item->GetNode().Position().y - CameraPos().y, offset, 0.08f + 1e-3);
    EXPECT_GT(item->GetNode().Position().y, 14);
    Release();
    EXPECT_NEAR(item->GetNode().Position().y - CameraPos().y, offset, 0.08f + 1e-3);
    Frames(5);
    EXPECT_NEAR(CameraPos().y, 121 * 0.08f, 1e-3);
}

TEST_F(EdgeScroll, OutsideTheRoomViewTheEdgeScrollStopsAt10) {
    controller->IsOnGameplay = false;
    controller->MoveCamera({0, 9.8f, -10});
    games->DragItem(true);
    controller->ActiveScroll(true);  // as an item at the edge does
    Press({360, 1270});
    Frames(10);
    EXPECT_FLOAT_EQ(CameraPos().y, 10);
}

// While an emotion icon follows the finger nothing scrolls; the release drops the icon and
// gives the finger scroll back.
TEST_F(CameraFixture, ADraggedIconNeverScrollsAndTheReleaseDropsIt) {
    controller->MoveCamera({0, 5, -10});
    games->SetDataIcon(2);
    ASSERT_TRUE(games->IsDragIcon);
    ASSERT_FALSE(controller->IsDragCamera);
    // Even with both scrolls otherwise allowed: a finger drag, and an item drag at an edge.
    controller->ActiveScroll(true);
    games->IsDragItem = true;
    Press({360, 640});
    MoveTo({360, 1270}, 10);
    Frames(10);
    MoveTo({360, 10}, 10);
    Frames(10);
    EXPECT_FLOAT_EQ(CameraPos().y, 5);
    games->IsDragItem = false;
    Release();
    EXPECT_FALSE(games->IsDragIcon);
    EXPECT_TRUE(controller->IsDragCamera);
}

}  // namespace
