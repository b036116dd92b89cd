// Things and dolls let go in the shipped castles end up somewhere a child can see and reach
// them, and a restart finds them where they were left.
#include <gtest/gtest.h>

#include <cmath>

#include "CastleSession.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using CastleDropsTest = CastleSession;

// A cup carried into a doll's hand is held there; after a restart it is in that hand again,
// drawn where the hand is, and goes on moving with it.
TEST_F(CastleDropsTest, AThingHeldByADollIsBackInItsHandAfterARestart) {
    struct Case {
        int Castle;
        const char* Thing;
        const char* Doll;  // standing (castle 0) or seated on the salon chair (castle 3)
    };
    for (const Case& c : {Case{0, "Cup01", "Doll01"}, Case{3, "Cup01", "Doll01"}}) {
        SCOPED_TRACE(std::string("castle ") + std::to_string(c.Castle) + " " + c.Doll);
        OpenCastle(c.Castle);
        DollController& doll = Doll(c.Doll);
        ASSERT_NE(doll.RightHand(), nullptr);
        const engine::Vec3 hand = doll.RightHand()->Position();
        Item& thing = Named(c.Thing);
        LetGoAt(thing, hand.x, hand.y);
        ASSERT_EQ(doll.ItemHoldingRight(), &thing) << "not taken by the hand";
        manager->SaveDataRoom();

        ExpectWhole(OpenCastle(c.Castle));
        Frames(30);
        DollController& back = Doll(c.Doll);
        Item& held = Named(c.Thing);
        EXPECT_EQ(back.ItemHoldingRight(), &held);
        EXPECT_EQ(held.GetNode().Parent(), back.RightHand()) << "hung on the doll, not its hand";
        const engine::Vec3 h = back.RightHand()->Position(), p = held.GetNode().Position();
        EXPECT_NEAR(p.x, h.x, 1e-3);
        EXPECT_NEAR(p.y, h.y, 1e-3);
    }
}

}  // namespace

namespace {

float Bottom(const Item& item) { return item.Renderer()->Bounds().yMin; }

// Let go over the wall above castle 0's sofa, one after another, small things fall onto the
// sofa and stay in sight there: drawn in front of it, not left on the wall's layer behind the
// sofa and the room's backdrop (each one at the same spot used to go two layers further back).
TEST_F(CastleDropsTest, ThingsFallingOntoASeatAreDrawnInFrontOfIt) {
    OpenCastle(0);
    const Item& sofa = Named("Sofa");
    for (const char* name : {"Apple", "Orange", "Cup02", "Banana"}) {
        SCOPED_TRACE(name);
        Item& thing = Named(name);
        LetGoAt(thing, 2.5f, 3.0f);
        EXPECT_TRUE(thing.Body()->IsKinematic()) << "still falling at y " << thing.GetNode().Position().y;
        EXPECT_GT(thing.GetNode().Position().y, sofa.Renderer()->Bounds().yMin) << "fell through the sofa";
        EXPECT_GT(thing.IndexLayer, sofa.IndexLayer) << "hidden behind the sofa";
    }
}

// A toy falling down the wall meets a chair a child is carrying there: the chair in the hand
// does not hold it up, so once the chair is let go too both end on the floor, not in the air.
TEST_F(CastleDropsTest, AFallingToyIsNotHeldUpByAChairBeingCarried) {
    OpenCastle(0);
    Item& ball = Named("Ball");
    Item& chair = Named("Chair01");
    engine::PointerEvent e;
    ball.OnPointerDown(e);
    ball.GetNode().SetPosition({-1.6f, 6.0f, ball.GetNode().Position().z});
    Frames(2);
    ball.OnPointerUp(e);
    chair.OnPointerDown(e);
    ASSERT_TRUE(chair.CheckDrag());
    chair.GetNode().SetPosition({-1.6f, 3.0f, chair.GetNode().Position().z});
    Frames(70);  // the ball falls into the carried chair
    chair.OnPointerUp(e);
    Frames(150);
    const float floorTop = Named("BG_Ground0").Renderer()->Bounds().yMax;
    for (Item* item : {&chair, &ball}) {
        SCOPED_TRACE(item->GetNode().Name());
        EXPECT_TRUE(item->Body()->IsKinematic());
        EXPECT_LT(Bottom(*item), floorTop + 0.3f) << "stopped in the air at y " << item->GetNode().Position().y;
    }
}

}  // namespace
