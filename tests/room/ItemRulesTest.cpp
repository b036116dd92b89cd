/*
 * Checks what happens to items when they are pressed, dragged, let go or touched by another
 * collider: their sorting layer, their parent and whether they stop falling. Most tests make
 * items, give them to the manager as the room's items, drag one to a point and then read its
 * state. A parent id of -1 means no parent, while 0 is a valid id. A kinematic body is at rest; a
 * non-kinematic one falls as the world ticks. Loops destroy their items after each case so that
 * leftovers cannot overlap the next drop.
 */
#include <optional>
#include <string>
#include <vector>

#include "RoomFixture.h"
#include "core/UserData.h"
#include "dolls/DollController.h"
#include "props/BasketController.h"
#include "props/SeesawController.h"
#include "room/ItemData.h"
#include "room/ItemLayers.h"

namespace {

using engine::Vec3;

// Released at a height, an item takes its layer from where it lies; heights outside the
// bands keep the layer it had.
TEST(ItemLayersTest, LayerFromReleaseHeight) {
    // An empty layer means that the height decides nothing and the item keeps the layer it had.
    struct Case { float y; std::optional<int> layer; };
    // Rounding alone does not decide: -4.9 and -5.0 both round to -5, and 10.4 and 10.0 both round
    // to 10, yet only the first of each pair has a layer. The ends of the bands therefore depend
    // on the unrounded height.
    const std::vector<Case> cases = {
        {-2.5f, 80},  // rounds to -2 (halves to even), not -3
        {-0.4f, 40}, {1.0f, 20}, {5.0f, std::nullopt}, {12.0f, 120},
        {16.5f, 40},  // rounds to 16, not 17
        {-3.5f, 120},  // rounds to -4
        {0.0f, std::nullopt}, {-5.0f, std::nullopt}, {2.0f, std::nullopt}, {10.0f, std::nullopt},
        {17.0f, std::nullopt}, {-4.9f, 140}, {10.4f, 160},
    };
    for (const Case& c : cases) EXPECT_EQ(ItemLayers::LayerForHeight(c.y), c.layer) << "y = " << c.y;
}

TEST_F(RoomFixture, ReleaseAtHeightSetsLayerBeforeLaterChecks) {
    struct Case { float y; int layer; };
    // 200 is the layer an item has while it is held. At y = 5 no band applies, so it is still
    // there after the release.
    for (const Case& c : std::vector<Case>{{-2.5f, 80}, {-0.4f, 40}, {1.0f, 20}, {5.0f, 200 + 0}}) {
        Item* item = MakeItem("Probe" + std::to_string(c.y), {0, 0, 0}, 1, "Untagged", "Default", {0.5f, 0.5f}, false);
        UseAsRoomItems({item});
        DragTo(*item, {0, c.y, 0});
        // Alone in the room, nothing behind it: the height layer (or the drag layer at y = 5) stays.
        EXPECT_EQ(item->IndexLayer, c.layer == 200 ? 200 : c.layer) << "y = " << c.y;
        world->DestroyImmediate(&item->GetNode());
    }
}

TEST_F(RoomFixture, StoredLayersAboveTwoHundredComeBackAs190) {
    struct Case { int stored; int expected; };
    // Only values above 200 are changed: 201 becomes 190, while 200 itself is kept.
    for (const Case& c : std::vector<Case>{{250, 190}, {201, 190}, {200, 200}, {199, 199}}) {
        Item* item = MakeItem("Vase", {0, 5, 0}, 1);  // y = 5: height leaves the layer alone
        ItemData record;
        record.LayerId = c.stored;
        // The flag goes with the kind of source: false with a saved record, true with another item
        // as template. Both ways must apply the same limit.
        item->SetData(false, 0, record);
        EXPECT_EQ(item->IndexLayer, c.expected);
        EXPECT_EQ(item->Renderer()->SortingOrder(), c.expected);
        Item source;
        // The field is written directly, so the source really holds the value above 200 and the
        // limit has to be applied by the receiving item.
        source.IndexLayer = c.stored;
        item->SetData(true, 0, source);
        EXPECT_EQ(item->IndexLayer, c.expected) << "from a template";
        world->DestroyImmediate(&item->GetNode());
    }
}

// Table and tray both lie under the drop point. The table does not take the cup itself, but it
// stops the search, so the tray is not asked either and the cup ends with no parent.
TEST_F(RoomFixture, TableOnLayer2EndsTheParentSearchEvenOverALayer3Receiver) {
    Item* table = MakeItem("Table", {0, 5, 0}, 3, "Table", "Layer2", {4, 4});
    Item* tray = MakeItem("Tray", {0, 5, 0}, 2, "Tray", "Layer3", {2, 2});
    Item* cup = MakeItem("Cup", {0, 8, 0}, 1, "Untagged", "Default", {0.5f, 0.5f});
    UseAsRoomItems({table, tray, cup});
    DragTo(*cup, {0, 5, 0});
    EXPECT_EQ(cup->IdParent, -1);
    EXPECT_TRUE(tray->ListChild().empty());
    EXPECT_TRUE(table->ListChild().empty());
    // Without the table the tray takes it.
    world->DestroyImmediate(&table->GetNode());
    // The list is set again because the earlier one still named the destroyed table.
    UseAsRoomItems({tray, cup});
    DragTo(*cup, {0, 5, 0});
    EXPECT_EQ(cup->IdParent, tray->Id());
    EXPECT_EQ(cup->GetNode().Parent(), &tray->GetNode());
}

TEST_F(RoomFixture, HorseTakesDollsOnlyAndHoldsThemStill) {
    Item* horse = MakeItem("Horse", {1, 5, 0}, 3, "Hourse", "Layer3", {3, 3});
    horse->GetNode().SetLocalPosition({1, 5, 0});
    auto* doll = MakeItem<DollController>("Doll", {-2, 9, -1}, 1, "Doll", "Default", {0.5f, 0.5f});
    doll->Type = Configs::ITEM_DATA_TYPE::DOLL;
    // The body starts out falling, so finding it kinematic later shows that the horse stopped it.
    doll->Body()->SetIsKinematic(false);
    Item* teddy = MakeItem("Teddy", {2, 9, 0}, 1, "Untagged", "Default", {0.5f, 0.5f});
    UseAsRoomItems({horse, doll, teddy});

    DragTo(*teddy, {1.5f, 5, 0});
    EXPECT_EQ(teddy->IdParent, -1) << "a horse never carries a non-doll";
    EXPECT_EQ(teddy->TempIdParent(), -1);

    // Switched on by hand so that the drop has something to switch off.
    manager->IsDinamic = true;
    DragTo(*doll, {0.5f, 5.5f, 0});
    EXPECT_EQ(doll->IdParent, horse->Id());
    EXPECT_EQ(doll->GetNode().Parent(), &horse->GetNode());
    EXPECT_TRUE(doll->Body()->IsKinematic());
    EXPECT_FALSE(manager->IsDinamic);
    // The drop point (0.5, 5.5) is not kept: the doll ends at local (1, 5), the same numbers as
    // the horse's own local position.
    EXPECT_FLOAT_EQ(doll->GetNode().LocalPosition().x, 1);
    EXPECT_FLOAT_EQ(doll->GetNode().LocalPosition().y, 5);
    // The doll was made at z = -1 and dropped with z = 0; neither the drag nor the new parent may
    // change its depth.
    EXPECT_FLOAT_EQ(doll->GetNode().Position().z, -1) << "world z kept";
}

TEST_F(RoomFixture, SnowmanLandsTwoUnitsBesideTheSeesawCentre) {
    // The seesaw's centre is at x = 0, and only the side of the drop counts: 0.5 lands at 2 and
    // -0.5 at -2. A positive angle turns counterclockwise, so the left side going down is +15 and
    // the right side -15.
    struct Case { float dropX; float expectedX; bool left; float tilt; };
    for (const Case& c : std::vector<Case>{{0.5f, 2.0f, false, -15}, {-0.5f, -2.0f, true, 15}}) {
        Item* seesaw = MakeItem("Seesaw", {0, 4, 0}, 3, "Seesaw", "Layer2", {6, 2});
        auto* controller = seesaw->GetNode().AddComponent<SeesawController>();
        Item* snowman = MakeItem("Snowman", {0, 10, 0}, 1, "Snowman", "Default", {0.5f, 0.5f});
        UseAsRoomItems({seesaw, snowman});
        DragTo(*snowman, {c.dropX, 4, 0});
        EXPECT_EQ(snowman->IdParent, 0);
        EXPECT_NEAR(snowman->GetNode().Position().x, c.expectedX, 1e-5);
        // The resting height is 0.2 above the seesaw's centre at y = 4.
        EXPECT_NEAR(snowman->GetNode().Position().y, 4.2f, 1e-5);
        EXPECT_TRUE(controller->IsTilting());
        EXPECT_EQ(controller->LastIsLeft(), c.left);
        // A seesaw left at its default angle tips 15 degrees towards the side that went down.
        EXPECT_FLOAT_EQ(controller->TargetRotation(), c.tilt);
        // At most 40 steps of 1/60 s, about 0.67 s, so a tilt that never ends fails the next check
        // instead of hanging the test.
        for (int i = 0; i < 40 && controller->IsTilting(); ++i) world->Tick(1.0f / 60);
        EXPECT_FALSE(controller->IsTilting());
        EXPECT_NEAR(seesaw->GetNode().LocalRotation(), c.tilt, 1e-4);
        // The snowman now hangs under the seesaw and goes with it.
        world->DestroyImmediate(&seesaw->GetNode());
    }
}

// Children are sorted by height and then numbered from the receiver's layer. With the receiver at
// 50, a basket counts down from 48, leaving 49 unused, and a shelf counts up from 51. In both
// cases the highest child comes first.
TEST_F(RoomFixture, BasketChildrenAreLayeredBelowItTableChildrenAbove) {
    for (const char* tag : {"Basket", "Shelf"}) {
        Item* receiver = MakeItem(std::string(tag) + "Item", {0, 5, 0}, 3, tag, "Layer3", {4, 4});
        receiver->SetIndexLayer(50);
        Item* high = MakeItem("High", {-1, 6, 0}, 1);
        Item* mid = MakeItem("Mid", {0, 5, 0}, 1);
        Item* low = MakeItem("Low", {1, 4, 0}, 1);
        // Low, high, mid is deliberately out of order, so the sort has work to do.
        UseAsRoomItems({receiver, low, high, mid});
        for (Item* child : {low, high, mid}) {
            child->SetParentItem(&receiver->GetNode());
            // Parent and child list are set by hand here, without a drop, so that only the
            // layering is tested.
            receiver->ListChild().emplace_back(child);
        }
        receiver->SetLayerListChild(*receiver);
        std::vector<std::string> order;
        for (auto& c : receiver->ListChild()) order.push_back(c->GetNode().Name());
        EXPECT_EQ(order, (std::vector<std::string>{"High", "Mid", "Low"})) << "sorted by height, highest first";
        if (std::string(tag) == "Basket") {
            EXPECT_EQ(high->IndexLayer, 48);
            EXPECT_EQ(mid->IndexLayer, 47);
            EXPECT_EQ(low->IndexLayer, 46);
        } else {
            EXPECT_EQ(high->IndexLayer, 51);
            EXPECT_EQ(mid->IndexLayer, 52);
            EXPECT_EQ(low->IndexLayer, 53);
        }
        world->DestroyImmediate(&receiver->GetNode());  // its children go with it
    }
}

// The sort has to be stable. Equal heights sorted in any other order would change which child is
// drawn in front each time the layers are set.
TEST_F(RoomFixture, ChildrenAtTheSameHeightKeepTheirOrder) {
    Item* table = MakeItem("Table", {0, 5, 0}, 3, "Table", "Layer2", {4, 4});
    table->SetIndexLayer(10);
    std::vector<Item*> kids;
    for (int k = 0; k < 4; ++k) kids.push_back(MakeItem("Kid" + std::to_string(k), {float(k) - 1.5f, 5, 0}, 1));
    for (Item* kid : kids) table->ListChild().emplace_back(kid);
    table->SetLayerListChild(*table);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(table->ListChild()[k]->GetNode().Name(), "Kid" + std::to_string(k));
}

TEST_F(RoomFixture, DroppedIntoABasketTheItemGoesBehindIt) {
    // The controller on the basket item itself, or on its opening (a "Basket" trigger of
    // its own) naming the basket item.
    for (const bool onOpening : {false, true}) {
        SCOPED_TRACE(onOpening ? "controller on the opening" : "controller on the basket");
        // With the controller on the opening, the basket item carries another tag, so the opening
        // is the only object tagged "Basket".
        Item* basket = MakeItem("Basket", {0, 5, 0}, 3, onOpening ? "BasketBody" : "Basket", "Layer3", {4, 4});
        if (onOpening) {
            engine::Node* opening = world->CreateNode("Opening");
            opening->SetTag("Basket");
            opening->SetParent(&basket->GetNode(), false);
            auto* box = opening->AddComponent<engine::BoxCollider2D>();
            box->SetSize({4, 1});
            box->SetIsTrigger(true);
            // The opening is not the item that should hold the apple, so it has to name the basket
            // as the receiver.
            opening->AddComponent<BasketController>()->SetItem(basket);
        } else {
            basket->GetNode().AddComponent<BasketController>();
        }
        basket->SetIndexLayer(30);
        Item* apple = MakeItem("Apple", {0, 9, 0}, 1, "Untagged", "Default", {0.5f, 0.5f});
        UseAsRoomItems({basket, apple});
        DragTo(*apple, {0.5f, 5, 0});
        EXPECT_EQ(apple->IdParent, basket->Id());
        // First child of a basket at layer 30: 30 - 2 = 28.
        EXPECT_EQ(apple->IndexLayer, 28);
        EXPECT_EQ(apple->Renderer()->SortingOrder(), 28);
        world->DestroyImmediate(&basket->GetNode());  // the apple goes with it
    }
}

// A laundry basket standing on an upper floor whose strip the wall below reaches into, as in
// the salon castle: let go anywhere over the basket, a toy goes in and stays there. The toy
// meets the floor strip only after it was let go (a quick flick ends between two physics
// steps), and that contact must not lift it in front of the basket it is in.
TEST_F(RoomFixture, LetGoAnywhereOverABasketOnAnUpperFloorTheToyGoesIn) {
    Item* lower = MakeItem("BG_Upper", {0, 5, 0}, 3, "BG", "Default", {7.2f, 10.2f}, false);
    Item* wall = MakeItem("BG_Wall0", {0, 4, 0}, 3, "Wall", "Default", {7.2f, 13.2f}, false);  // y -2.6 .. 10.6
    Item* upper = MakeItem("BG_Floor2", {0, 15.6f, 0}, 3, "BG", "Default", {7.2f, 11}, false);
    // The strip covers y 10.4 to 11.0 and lies within the basket's own height of 10.2 to 11.16, so
    // a toy in the basket touches the floor as well.
    Item* floor = MakeItem("BG_Ground1", {0, 10.7f, 0}, 3, "Ground", "Default", {7.2f, 0.6f}, false);
    Item* basket = MakeItem("LaundryBasket", {-1.95f, 10.68f, 0}, 2, "Basket", "Layer3", {1.2f, 0.96f});
    basket->GetNode().AddComponent<BasketController>();
    basket->SetIndexLayer(140);
    for (Item* bg : {lower, wall, upper, floor}) bg->IsDrag = false;
    // The basket's centre, a point below the wall's top at 10.6, one inside the floor strip, and
    // one above the strip's top at 11.0. Whatever else lies under the point, the basket must win.
    for (const float y : {10.68f, 10.5f, 10.88f, 11.05f}) {
        SCOPED_TRACE("let go at y " + std::to_string(y));
        // Its bottom starts at 11.19, above the strip, so it has no contact with the floor before
        // the drag.
        Item* duck = MakeItem("Duck", {0.75f, 11.45f, 0}, 1, "Untagged", "Default", {0.6f, 0.52f});
        UseAsRoomItems({lower, wall, upper, floor, basket, duck});
        DragTo(*duck, {-1.95f, y, 0});
        EXPECT_EQ(duck->IdParent, basket->Id());
        EXPECT_EQ(duck->GetNode().Parent(), &basket->GetNode());
        EXPECT_TRUE(duck->Body()->IsKinematic());
        // These ticks give the late floor contact time to arrive; the layer checked afterwards
        // must still be 140 - 2 = 138.
        for (int i = 0; i < 60; ++i) world->Tick();
        EXPECT_NEAR(duck->GetNode().Position().y, y, 1e-4) << "it stays in the basket";
        EXPECT_EQ(duck->IndexLayer, 138) << "drawn behind the basket's front";
        world->DestroyImmediate(&duck->GetNode());
        // The next height starts with an empty basket; an entry left from this duck would take
        // part in the next layering.
        basket->ListChild().clear();
    }
}

TEST_F(RoomFixture, PressRaisesDetachesAndReleaseStopsTheDrag) {
    Item* table = MakeItem("Table", {0, 5, 0}, 3, "Shelf", "Layer2", {4, 4});
    Item* cup = MakeItem("Cup", {0, 5, 0}, 1, "Untagged", "Default", {0.5f, 0.5f});
    UseAsRoomItems({table, cup});
    // Puts the cup on the shelf first, so that the press below has a parent to detach it from.
    DragTo(*cup, {0, 5, 0});
    ASSERT_EQ(cup->IdParent, 0);
    cup->OnPointerDown(PointerAt(cup->GetNode().Position()));
    // A held item goes to layer 200 and leaves its parent at the press, before any movement. The
    // camera's own drag is switched off for as long as the item is held.
    EXPECT_EQ(cup->IndexLayer, 200);
    EXPECT_EQ(cup->IdParent, -1);
    EXPECT_TRUE(table->ListChild().empty());
    EXPECT_TRUE(cup->CheckDrag());
    EXPECT_TRUE(manager->IsDragItem);
    EXPECT_FALSE(cameraController->IsDragCamera);
    // The pointer is outside the allowed area, so the position is limited on each axis: x 10
    // becomes 3 and y -8 becomes -5.
    cup->OnPointerDrag(PointerAt({10, -8, 0}));
    EXPECT_FLOAT_EQ(cup->GetNode().Position().x, 3);
    EXPECT_FLOAT_EQ(cup->GetNode().Position().y, -5);
    cup->OnPointerUp(PointerAt({3, -5, 0}));
    EXPECT_FALSE(manager->IsDragItem);
    EXPECT_FALSE(cup->CheckDrag());
}

// An accepted press would raise the layer to 200, so a layer still at 12 shows that nothing was
// picked up.
TEST_F(RoomFixture, PressIsIgnoredOutsideTheRoomViewOrWithSettingsOpen) {
    Item* cup = MakeItem("Cup", {0, 5, 0}, 1);
    cup->SetIndexLayer(12);
    manager->IsOpenSettings = true;
    cup->OnPointerDown(PointerAt({0, 5, 0}));
    EXPECT_EQ(cup->IndexLayer, 12);
    // Closed again so that the second press can be refused only because of the camera flag.
    manager->IsOpenSettings = false;
    cameraController->IsOnGameplay = false;
    cup->OnPointerDown(PointerAt({0, 5, 0}));
    EXPECT_EQ(cup->IndexLayer, 12);
    EXPECT_FALSE(cup->CheckDrag());
}

// Returns the recorded names in log order, so one comparison checks order, count and repeats
// together.
std::vector<std::string> EventNames() {
    std::vector<std::string> out;
    for (auto& e : services::EventRecorder::Analytics().Log().Entries()) out.push_back(e.Name);
    return out;
}

TEST_F(RoomFixture, FirstMoveInEachCastleIsReportedOnce) {
    StartAnalytics();
    Item* cup = MakeItem("Cup", {0, 5, 0}, 1);
    UseAsRoomItems({cup});
    // The index counts from 0 and the event names from 1: index 1 is reported as Castle2.
    manager->RoomIndex = 1;
    DragTo(*cup, {0, 6, 0});
    DragTo(*cup, {0, 7, 0});
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Item_move_Castle2"}));
    // The stored mark is what keeps the second drag silent; each castle has its own, so castle 1
    // can still report below.
    EXPECT_EQ(UserData::FirebaseMoveItem2(), 1);
    manager->RoomIndex = 0;
    DragTo(*cup, {0, 6, 0});
    manager->RoomIndex = 6;  // castles past the sixth send nothing
    DragTo(*cup, {0, 7, 0});
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Item_move_Castle2", "Item_move_Castle1"}));
}

TEST_F(RoomFixture, GroundContactMakesTheItemRestUnlessLoading) {
    Item* cup = MakeItem("Cup", {0, 5, 0}, 1);
    cup->Body()->SetIsKinematic(false);
    // Placed far below the cup, so the only contacts are the ones this test delivers by calling
    // the handler itself.
    Item* floor = MakeItem("Floor", {0, -10, 0}, 0, "Ground");
    auto* floorCollider = floor->GetNode().GetComponent<engine::BoxCollider2D>();
    manager->IsLoading = true;
    cup->OnTriggerEnter2D(*floorCollider);
    // While the room is loading, the contact is ignored and the body goes on falling.
    EXPECT_FALSE(cup->Body()->IsKinematic());
    manager->IsLoading = false;
    cup->OnTriggerEnter2D(*floorCollider);
    EXPECT_TRUE(cup->Body()->IsKinematic());
    EXPECT_TRUE(cup->isChangeKinematic);
}

}  // namespace

namespace {

// What a falling item stops on when its trigger meets another: a floor always (a sofa too),
// a seat unless the item is a sofa, nothing for a floor.
TEST_F(RoomFixture, ContactsThatMakeAnItemRest) {
    struct Case {
        const char* Own;
        const char* Other;
        bool Rests;
    };
    // Each pair is delivered once to a falling body. A table does not stop an item, and a sofa is
    // stopped by the ground but not by another sofa or a chair, so it can fall past furniture.
    for (const Case& c : {Case{"Untagged", "Ground", true}, Case{"Untagged", "Sofa", true},
                          Case{"Untagged", "ChairMakeHair", true}, Case{"Untagged", "Table", false},
                          Case{"Sofa", "Ground", true}, Case{"Sofa", "Sofa", false}, Case{"Sofa", "Chair", false},
                          Case{"Ground", "Ground", false}}) {
        SCOPED_TRACE(std::string(c.Own) + " meets " + c.Other);
        Item* item = MakeItem("Falling", {0, 5, 0}, 1, c.Own);
        item->Body()->SetIsKinematic(false);
        Item* other = MakeItem("Other", {0, -10, 0}, 3, c.Other);
        item->OnTriggerEnter2D(*other->GetNode().GetComponent<engine::BoxCollider2D>());
        EXPECT_EQ(item->Body()->IsKinematic(), c.Rests);
        world->DestroyImmediate(&item->GetNode());
        world->DestroyImmediate(&other->GetNode());
    }
}

// Gives each test a fixed floor strip at y -5.1 to -4.5 and a wall above it. The wall ends at -4,
// so it does not touch the strip.
class FloorFixture : public RoomFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the items are made in the world it prepares.
        RoomFixture::SetUp();
        floor = MakeItem("BG_Ground", {0, -4.8f, 0}, 3, "Ground", "Default", {7.2f, 0.6f}, false);
        wall = MakeItem("BG_Wall", {0, 3, 0}, 3, "Wall", "Default", {7.2f, 14}, false);  // y -4 .. 10
        floor->IsDrag = wall->IsDrag = false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick();
    }
    Item* floor = nullptr;
    Item* wall = nullptr;
};

// Let go over the wall with its foot already in the floor strip, a tall thing never enters
// the floor's trigger: it must rest where it is instead of falling out of the room.
TEST_F(FloorFixture, LetGoWithItsFootInTheFloorAnItemRestsAtOnce) {
    Item* closet = MakeItem("Closet", {2, -2, 0}, 3, "Closet", "Default", {1, 2});
    UseAsRoomItems({floor, wall, closet});
    DragTo(*closet, {-1, -3.8f, 0});  // bottom at -4.8, inside the strip (-5.1 .. -4.5)
    // Checked before any frame has run: the release itself must put the closet to rest, because no
    // later trigger contact will do it.
    EXPECT_TRUE(closet->Body()->IsKinematic());
    Frames(60);
    EXPECT_NEAR(closet->GetNode().Position().y, -3.8f, 1e-4);
}

TEST_F(FloorFixture, ASofaLetGoInMidAirLandsOnTheFloor) {
    Item* sofa = MakeItem("Sofa", {1, -3.5f, 0}, 3, "Sofa", "Layer3", {3, 1.7f});
    Item* chair = MakeItem("Chair", {1, 1, 0}, 3, "Chair", "Layer3", {1, 1});  // passed on the way down
    UseAsRoomItems({floor, wall, sofa, chair});
    DragTo(*sofa, {1, 5, 0});
    // Let go at y = 5, its bottom is at 4.15, far above the strip, so the release must leave it
    // falling.
    EXPECT_FALSE(sofa->Body()->IsKinematic());  // over the wall: it falls
    Frames(120);
    EXPECT_TRUE(sofa->Body()->IsKinematic());
    // The sofa's lower edge must have stopped within the strip. Resting on the chair would leave
    // it above -4.5, and missing the floor would take it below -5.1.
    const float bottom = sofa->SpriteBounds().yMin;
    EXPECT_LT(bottom, -4.5f);
    EXPECT_GT(bottom, -5.1f);
}

}  // namespace
