/*
 * Checks the rules that tie a doll's two hands to its animation: what happens when an item is
 * offered, taken or removed, when an accessory is worn, and when the doll sits or stands. Three
 * things are kept apart and compared separately: the arm state (TypeAnim), the busy flags, and the
 * items actually held. State puts a doll into a chosen mix of these, one call on the doll follows,
 * and the row's expected values are compared. Since one doll serves all rows of a table, State
 * also has to undo what the row before left behind.
 */
#include "DollFixture.h"
#include "dolls/ItemDataController.h"

namespace {

using A = Configs::TYPE_ANIM_DOLL;
using E = Configs::TYPE_EMOTION;

class DollHandsTest : public DollFixture {
protected:
    void SetUp() override {
        DollFixture::SetUp();
        doll = MakeDoll();
    }
    // Puts the doll in a hand state directly: which hands are busy and with what.
    void State(A anim, bool sit, Item* right = nullptr, Item* left = nullptr, int acc = 0) {
        // Empties both hands first. HoldingItem refuses a busy hand, so an item left over from the
        // last row would make the asserts below fail.
        doll->SetTypeAnim(A::NONE);
        doll->SetNoneHand(true);
        doll->SetNoneHand(false);
        if (right) ASSERT_TRUE(doll->HoldingItem(*right, true));
        if (left) ASSERT_TRUE(doll->HoldingItem(*left, false));
        if (acc) {
            doll->SetIdAccHand(acc);
        } else if (doll->IdAccHand() != 0) {
            // Taking off an accessory also empties the right hand, so the item put there above has
            // to be given again. This happens when "all, left item leaves" follows the row with
            // accessory 4: item a is held, lost with the accessory, and held once more.
            doll->SetIdAccHand(0);
            if (right) ASSERT_TRUE(doll->HoldingItem(*right, true));
        }
        // Set last, because wearing or removing an accessory picks an arm state and animation of
        // its own. "idle" acts as a marker: a row that expects it says that no animation was
        // started.
        doll->SetTypeAnim(anim);
        doll->SetTypeEmotionKind(sit ? E::SIT : E::DEFAULT);
        doll->SetAnimationModel("idle");
    }
    ItemDataController* Cup(const std::string& name) {
        engine::Node* n = world->CreateNode(name);
        auto* cup = n->AddComponent<ItemDataController>();
        cup->Type = Configs::ITEM_DATA_TYPE::HOLDABLE;
        return cup;
    }
    DollController* doll = nullptr;
};

TEST_F(DollHandsTest, AnItemEnteringAHandRaisesItByTheTable) {
    // "before" and the busy flags describe the start, "right" the hand being offered an item.
    // Standing, both ways to the second hand play Lift3. Sitting, they differ: Sit4 when the right
    // hand joins and Sit3 when the left one does.
    struct Row { A before; bool right; bool rightBusy; bool leftBusy; const char* stand; const char* sit; A after; };
    const std::vector<Row> rows = {
        {A::NONE, true, false, false, "Lift-R", "Sit-R1", A::RIGHT_HAND},
        {A::NONE, false, false, false, "Lift-L", "Sit-L1", A::LEFT_HAND},
        {A::LEFT_HAND, true, false, true, "Lift3", "Sit4", A::ALL_HAND},
        {A::RIGHT_HAND, false, true, false, "Lift3", "Sit3", A::ALL_HAND},
        // anything else changes nothing
        {A::NONE, true, true, false, "idle", "idle", A::NONE},
        {A::RIGHT_HAND, true, true, false, "idle", "idle", A::RIGHT_HAND},
        {A::LEFT_HAND, false, false, true, "idle", "idle", A::LEFT_HAND},
        {A::ALL_HAND, true, true, true, "idle", "idle", A::ALL_HAND},
        {A::ALL_HAND, false, true, true, "idle", "idle", A::ALL_HAND},
        {A::RIGHT_HAND, false, true, true, "idle", "idle", A::RIGHT_HAND},
    };
    Item* a = Cup("A");
    Item* b = Cup("B");
    for (bool sit : {false, true}) {
        for (const Row& r : rows) {
            State(r.before, sit, r.rightBusy ? a : nullptr, r.leftBusy ? b : nullptr);
            // With the left arm up, b in the left hand and the right hand offered, this plays
            // Lift3 and moves to ALL_HAND. The item itself isn't taken here; that is the work of
            // HoldingItem.
            doll->UpdateAnimation(r.right);
            EXPECT_EQ(doll->CurrentAnimation(), sit ? r.sit : r.stand)
                << "before " << int(r.before) << " right " << r.right << " sit " << sit;
            EXPECT_EQ(doll->TypeAnim(), r.after);
            EXPECT_EQ(doll->IsHoldedRightHand(), r.rightBusy) << "offering never makes a hand busy";
            EXPECT_EQ(doll->IsHoldedLeftHand(), r.leftBusy);
        }
    }
}

TEST_F(DollHandsTest, AnItemLeavingAHandLowersItByTheTable) {
    Item* a = Cup("A");
    Item* b = Cup("B");
    Item* other = Cup("Other");
    // "right" names the hand asked about, "leaving" the item going away, and the last two fields
    // the busy flags expected afterwards. An arm comes down if its hand is empty or the leaving
    // item is the one it holds.
    struct Row {
        const char* what; A before; bool right; Item* rightItem; Item* leftItem; int acc; Item* leaving;
        const char* stand; const char* sit; A after; bool rightBusy; bool leftBusy;
    };
    // "right" chooses a hand only while both arms are up. With a single arm up the state decides,
    // so "left, empty" lowers the left arm although it asks about the right one. An accessory
    // counts as filling the right hand, so that arm stays up with no item in it.
    const std::vector<Row> rows = {
        // both hands: the right one empties (nothing in it, no accessory) or its item leaves
        {"all, right empty", A::ALL_HAND, true, nullptr, b, 0, other, "Lift-L", "Sit-L1", A::LEFT_HAND, false, true},
        {"all, right item leaves", A::ALL_HAND, true, a, b, 0, a, "Lift-L", "Sit-L1", A::LEFT_HAND, false, true},
        {"all, another item", A::ALL_HAND, true, a, b, 0, other, "idle", "idle", A::ALL_HAND, true, true},
        {"all, accessory stays", A::ALL_HAND, true, nullptr, b, 4, other, "idle", "idle", A::ALL_HAND, true, true},
        {"all, left item leaves", A::ALL_HAND, false, a, b, 0, b, "Lift-R", "Sit-R1", A::RIGHT_HAND, true, false},
        {"all, left empty", A::ALL_HAND, false, a, nullptr, 0, other, "Lift-R", "Sit-R1", A::RIGHT_HAND, true, false},
        {"all, left keeps another", A::ALL_HAND, false, a, b, 0, other, "idle", "idle", A::ALL_HAND, true, true},
        // the left hand alone
        {"left, its item leaves", A::LEFT_HAND, false, nullptr, b, 0, b, "Lift-L2", "Sit", A::NONE, false, false},
        {"left, empty", A::LEFT_HAND, true, nullptr, nullptr, 0, other, "Lift-L2", "Sit", A::NONE, false, false},
        {"left, another item", A::LEFT_HAND, false, nullptr, b, 0, other, "idle", "idle", A::LEFT_HAND, false, true},
        // the right hand alone
        {"right, its item leaves", A::RIGHT_HAND, true, a, nullptr, 0, a, "Lift-R2", "Sit", A::NONE, false, false},
        {"right, empty", A::RIGHT_HAND, false, nullptr, nullptr, 0, other, "Lift-R2", "Sit", A::NONE, false, false},
        {"right, another item", A::RIGHT_HAND, true, a, nullptr, 0, other, "idle", "idle", A::RIGHT_HAND, true, false},
        {"right, accessory", A::RIGHT_HAND, true, nullptr, nullptr, 4, other, "idle", "idle", A::RIGHT_HAND, true, false},
        {"none", A::NONE, true, nullptr, nullptr, 0, other, "idle", "idle", A::NONE, false, false},
    };
    for (bool sit : {false, true}) {
        for (const Row& r : rows) {
            State(r.before, sit, r.rightItem, r.leftItem, r.acc);
            doll->SetAnimationModel("idle");
            // The leaving item is passed as a node, which lets the doll compare it with the node
            // it holds.
            doll->UpdateAnimationIdle(r.right, r.leaving ? r.leaving->NodePtr() : nullptr);
            EXPECT_EQ(doll->CurrentAnimation(), sit ? r.sit : r.stand) << r.what << " sit " << sit;
            EXPECT_EQ(doll->TypeAnim(), r.after) << r.what;
            EXPECT_EQ(doll->IsHoldedRightHand(), r.rightBusy) << r.what;
            EXPECT_EQ(doll->IsHoldedLeftHand(), r.leftBusy) << r.what;
        }
    }
}

TEST_F(DollHandsTest, ItemsWithTheSameNameAreToldApartByIdentity) {
    Item* mine = Cup("Cup");
    Item* twin = Cup("Cup");
    State(A::RIGHT_HAND, false, mine);
    // Both cups are named "Cup", so matching by name would empty the hand here.
    doll->UpdateAnimationIdle(true, twin->NodePtr());
    EXPECT_EQ(doll->ItemHoldingRight(), mine) << "another cup of the same name leaving changes nothing";
    EXPECT_EQ(doll->TypeAnim(), A::RIGHT_HAND);
    doll->UpdateAnimationIdle(true, mine->NodePtr());
    EXPECT_EQ(doll->ItemHoldingRight(), nullptr);
    EXPECT_EQ(doll->TypeAnim(), A::NONE);
}

TEST_F(DollHandsTest, SittingDownAndStandingUpPlayByTheHandState) {
    // The flags in a row follow from the arm state alone, as these hands hold no items.
    struct Row { A anim; const char* sit; const char* stand; bool right; bool left; };
    for (const Row& r : std::vector<Row>{{A::NONE, "Sit", "Sit2", false, false},
                                         {A::RIGHT_HAND, "Sit-R1", "Sit-R2", true, false},
                                         {A::LEFT_HAND, "Sit-L1", "Sit-L2", false, true},
                                         {A::ALL_HAND, "Sit3", "Sit4", true, true}}) {
        State(r.anim, false);
        // A value other than 0, so that the reset on standing up can be seen.
        doll->ChangeIdEmotion(3);
        // For RIGHT_HAND the right flag starts out false, because State emptied the hand, and
        // becomes true here. Sitting down derives both flags from the arm state.
        doll->SetAnimSit(true);
        EXPECT_TRUE(doll->IsSit());
        EXPECT_EQ(doll->CurrentAnimation(), r.sit);
        EXPECT_EQ(doll->IsHoldedRightHand(), r.right) << "sitting down rewrites the busy flags";
        EXPECT_EQ(doll->IsHoldedLeftHand(), r.left);
        doll->SetAnimSit(false);
        EXPECT_FALSE(doll->IsSit());
        EXPECT_EQ(doll->CurrentAnimation(), r.stand);
        EXPECT_EQ(doll->IdEmotion(), 0) << "standing up off a stage resets the emotion id";
        EXPECT_EQ(doll->IsHoldedRightHand(), r.right) << "standing up keeps the flags";
    }
    // The same steps as above, apart from the stage flag, which is what keeps emotion id 3 from
    // being cleared.
    doll->SetIsStage(true);
    doll->ChangeIdEmotion(3);
    doll->SetAnimSit(false);
    EXPECT_EQ(doll->IdEmotion(), 3) << "on a stage the emotion stays";
}

TEST_F(DollHandsTest, AFreeHandTakesAnItemAndABusyOneRefusesIt) {
    Item* cup = Cup("Cup");
    Item* cake = Cup("Cake");
    // Written before the item is taken, because the item gets its layer at that moment: 40 + 1 =
    // 41.
    doll->IndexLayer = 40;
    ASSERT_TRUE(doll->HoldingItem(*cup, true));
    EXPECT_EQ(cup->GetNode().Parent(), doll->RightHand());
    EXPECT_EQ(cup->IdParent, doll->Id());
    EXPECT_EQ(cup->IndexLayer, 41);
    EXPECT_TRUE(cup->IsDollHolding);
    EXPECT_FLOAT_EQ(cup->GetNode().LocalPosition().z, DollController::HELD_ITEM_Z);
    EXPECT_FALSE(doll->HoldingItem(*cake, true)) << "the right hand is busy";
    // A refused item must stay untouched, or it would count as held by a doll that doesn't have
    // it.
    EXPECT_FALSE(cake->IsDollHolding);
    EXPECT_EQ(doll->ItemHoldingRight(), cup);
    // Unlike writing the field, the setter passes the layer on: 70 to the model and 71 to the cup
    // already in the hand.
    doll->SetIndexLayer(70);
    EXPECT_EQ(cup->IndexLayer, 71) << "held items are drawn one above the doll";
    EXPECT_EQ(doll->SkeletonModel()->SortingOrder, 70);
}

TEST_F(DollHandsTest, AnAccessoryDropsTheHeldItemAndTakingItOffKeepsTheLeftHand) {
    auto* cup = Cup("Cup");
    Item* cake = Cup("Cake");
    doll->IndexLayer = 40;
    ASSERT_TRUE(doll->HoldingItem(*cup, true));
    // The accessory needs the right hand, so the cup is let go first and the hand then becomes
    // busy again without an item.
    doll->SetIdAccHand(3);
    EXPECT_EQ(doll->ItemHoldingRight(), nullptr);
    EXPECT_TRUE(doll->IsHoldedRightHand()) << "the accessory keeps the hand busy";
    EXPECT_EQ(cup->IdParent, -1) << "a dropped item belongs to nobody, so a reload leaves it on the floor";
    EXPECT_FALSE(cup->IsDollHolding);
    EXPECT_EQ(cup->IdDollHolder, -1);
    // Two below the doll's layer of 40, so the dropped cup is drawn behind the doll, whereas a
    // held one is in front at 41.
    EXPECT_EQ(cup->IndexLayer, 38);
    EXPECT_EQ(doll->CurrentAnimation(), "Lift-R");
    EXPECT_EQ(doll->TypeAnim(), A::RIGHT_HAND);
    ASSERT_TRUE(doll->HoldingItem(*cake, false));
    // With the cake in the left hand, removing the accessory goes from ALL_HAND to LEFT_HAND. Only
    // the right arm comes down.
    doll->SetIdAccHand(0);
    EXPECT_EQ(doll->CurrentAnimation(), "Lift-L");
    EXPECT_EQ(doll->TypeAnim(), A::LEFT_HAND);
    EXPECT_FALSE(doll->IsHoldedRightHand());
    // Putting an accessory on while the left hand is busy raises both arms, where the first one,
    // with the left hand free, gave Lift-R.
    doll->SetIdAccHand(2);
    EXPECT_EQ(doll->CurrentAnimation(), "Lift3");
    EXPECT_EQ(doll->TypeAnim(), A::ALL_HAND);
    // No frame has run since the drop, so this is still the starting height. The fall is spread
    // over frames and is finished within the 40 run next, about 0.67 s.
    const float y = cup->GetNode().Position().y;
    Frames(40);
    EXPECT_NEAR(cup->GetNode().Position().y, y - 2, 1e-3) << "the dropped cup fell two units";
}

}  // namespace
