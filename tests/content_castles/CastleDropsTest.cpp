// Things and dolls let go in the shipped castles end up somewhere a child can see and reach
// them, and a restart finds them where they were left.
#include <gtest/gtest.h>

#include <cmath>

#include "CastleSession.h"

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
