// The room's last safety net: an item that has left the room (below the lowest floor,
// beyond the floors' ends, nowhere) comes back standing on the nearest floor, at rest.
#include <cmath>
#include <limits>

#include "RoomFixture.h"
#include "room/Room.h"
#include "room/RoomSafetyNet.h"

namespace {

// Builds a room of two floor strips whose ends lie at x -3.6 and 3.6. The tests place items in or
// outside it, register them through Use and then call Catch, whose result is the number of items
// it brought back.
class RoomSafetyNetTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        room = world->CreateNode("Room")->AddComponent<Room>();
        // Two storeys: floor tops at -4.5 and 11, both 7.2 wide.
        lower = MakeItem("BG_Ground0", {0, -4.8f, 0}, 3, "Ground", "Default", {7.2f, 0.6f}, false);
        // A floor's top is its middle plus half its height: 10.7 + 0.3 = 11 here, and -4.8 + 0.3 =
        // -4.5 for the lower one.
        upper = MakeItem("BG_Ground1", {0, 10.7f, 0}, 3, "Ground", "Default", {7.2f, 0.6f}, false);
        lower->IsDrag = upper->IsDrag = false;
    }
    // Catch is handed only the room, so the room's own list must hold the same items as the
    // manager's. Call this once the items exist.
    void Use(std::initializer_list<Item*> items) {
        UseAsRoomItems(items);
        room->ListItems = manager->ListItem;
    }
    static float Bottom(Item& item) { return item.SpriteBounds().yMin; }

    Room* room = nullptr;
    Item* lower = nullptr;
    Item* upper = nullptr;
};

TEST_F(RoomSafetyNetTest, LostItemsStandOnTheNearestFloorAgain) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* What;
        engine::Vec3 At;
        // X is where the item must land: a place over the floor is kept (1.2), one past an end
        // comes in to -3 or 3, and NaN becomes 0.
        float FloorTop, X;
    };
    for (const Case& c : {Case{"fell through the floor", {1.2f, -121, 0}, -4.5f, 1.2f},
                          Case{"just below the floor strip", {-0.5f, -5.8f, 0}, -4.5f, -0.5f},
                          Case{"out past the left wall, upstairs", {-9, 12, 0}, 11.0f, -3.0f},
                          Case{"out past the right wall, downstairs", {8, -2, 0}, -4.5f, 3.0f},
                          Case{"at no place at all", {NaN, NaN, 0}, -4.5f, 0.0f}}) {
        SCOPED_TRACE(c.What);
        Item* cup = MakeItem("Cup", c.At, 1, "Untagged", "Default", {0.4f, 0.6f});
        cup->Body()->SetIsKinematic(false);
        // Still falling when caught, so a catch that moved the cup without stopping its physics
        // would fail the kinematic check.
        cup->Body()->SetVelocity({0, -30});
        Use({lower, upper, cup});
        EXPECT_EQ(RoomSafetyNet::Catch(*room), 1);
        EXPECT_NEAR(cup->GetNode().Position().x, c.X, 1e-4);
        EXPECT_NEAR(Bottom(*cup), c.FloorTop - RoomSafetyNet::FLOOR_SINK, 1e-4);
        EXPECT_TRUE(cup->Body()->IsKinematic());
        EXPECT_EQ(RoomSafetyNet::Catch(*room), 0);  // it stays put
        world->DestroyImmediate(&cup->GetNode());
    }
}

TEST_F(RoomSafetyNetTest, ThingsInTheRoomTheDraggedOneAndFixedPiecesAreLeftAlone) {
    // Its bottom is at -5.25, under the floor's top, but its middle is within the strip from -5.1
    // to -4.5; this must still count as in the room.
    Item* standing = MakeItem("Blocks", {3, -5.0f, 0}, 1, "Untagged", "Default", {0.5f, 0.5f});  // front row
    Item* dragged = MakeItem("Ball", {0, -8, 0}, 1);
    Item* rug = MakeItem("BG_Rug", {0, -6, 0}, 3, "BG");
    rug->IsDrag = false;
    Use({lower, upper, standing, dragged, rug});
    dragged->OnPointerDown(PointerAt(dragged->GetNode().Position()));
    // At y -8 the ball is spared only because it is being dragged, so the test stops if the press
    // did not start a drag.
    ASSERT_TRUE(dragged->CheckDrag());
    EXPECT_EQ(RoomSafetyNet::Catch(*room), 0);
    EXPECT_FLOAT_EQ(standing->GetNode().Position().y, -5.0f);
    EXPECT_FLOAT_EQ(rug->GetNode().Position().y, -6.0f);
}

TEST_F(RoomSafetyNetTest, AFallenSofaComesBackWithTheTeddyOnIt) {
    Item* sofa = MakeItem("Sofa", {1, -60, 0}, 3, "Sofa", "Layer3", {3, 1.7f});
    sofa->GetNode().SetLocalScale({1.1f, 1.1f, 1.1f});  // a sofa's own scale
    Item* teddy = MakeItem("Teddy", {1.5f, -59.5f, 0}, 1, "Untagged", "Default", {0.6f, 0.6f});
    Use({lower, upper, sofa, teddy});
    teddy->SetParentItem(&sofa->GetNode());
    teddy->IdParent = sofa->Id();
    sofa->ListChild().emplace_back(teddy);
    sofa->Body()->SetIsKinematic(false);
    // One, not two: the teddy is below the floors as well, but it travels with its parent and is
    // not counted separately.
    EXPECT_EQ(RoomSafetyNet::Catch(*room), 1);
    EXPECT_NEAR(Bottom(*sofa), -4.5f - RoomSafetyNet::FLOOR_SINK, 1e-4);
    EXPECT_EQ(teddy->IdParent, sofa->Id());
    EXPECT_EQ(teddy->GetNode().Parent(), sofa->NodePtr());
    // The gap is a world distance, -59.5 less -60; applying the sofa's scale to it again would
    // give 0.55.
    EXPECT_NEAR(teddy->GetNode().Position().y - sofa->GetNode().Position().y, 0.5f, 1e-4);
}

TEST_F(RoomSafetyNetTest, ALostChildLeavesItsParent) {
    Item* table = MakeItem("Table", {0, -4, 0}, 3, "Table", "Layer2", {2, 1});
    Item* cup = MakeItem("Cup", {0.3f, -3.4f, 0}, 1);
    Use({lower, upper, table, cup});
    cup->SetParentItem(&table->GetNode());
    cup->IdParent = table->Id();
    table->ListChild().emplace_back(cup);
    // Only the cup is moved, after being attached, so the table stays in the room and the two must
    // be parted.
    cup->GetNode().SetPosition({0.3f, -40, 0});
    EXPECT_EQ(RoomSafetyNet::Catch(*room), 1);
    // The tie is held in three places, the id, the table's child list and the node tree, and all
    // three must be undone together.
    EXPECT_EQ(cup->IdParent, Item::NO_ID);
    EXPECT_TRUE(table->ListChild().empty());
    EXPECT_EQ(cup->GetNode().Parent(), room->NodePtr());
    EXPECT_NEAR(Bottom(*cup), -4.5f - RoomSafetyNet::FLOOR_SINK, 1e-4);
}

}  // namespace
