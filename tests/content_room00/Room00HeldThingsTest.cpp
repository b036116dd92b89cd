// Things castle 0's dolls hold come back after a restart exactly where taking them put them:
// in the same hand, at the same place in the room, whether the thing's template comes before
// its doll's (it waits for the doll) or after it (the doll is there already).
#include "Room00Session.h"
#include "dolls/DollController.h"
#include "dolls/ItemHoldable.h"
#include "engine/input/PointerEvent.h"

namespace {

class Room00HeldThingsTest : public Room00Session {
protected:
    static Item& Named(const Room& room, const std::string& name) {
        for (const auto& ref : room.ListItems)
            if (ref && ref->GetNode().Name() == name) return *ref.Get();
        ADD_FAILURE() << "no " << name;
        std::abort();
    }
    static DollController& DollNamed(const Room& room, const std::string& name) {
        auto* doll = dynamic_cast<DollController*>(&Named(room, name));
        if (!doll) std::abort();
        return *doll;
    }
    static engine::Node* Hand(const DollController& doll, bool right) {
        return right ? doll.RightHand() : doll.LeftHand();
    }
    static Item* HeldIn(const DollController& doll, bool right) {
        return right ? doll.ItemHoldingRight() : doll.ItemHoldingLeft();
    }
    // Pressed, carried onto the hand for a few frames (contacts start on a physics step) and
    // let go there, as a child hands a doll something.
    void GiveToHand(Item& thing, const DollController& doll, bool right) {
        engine::PointerEvent e;
        thing.OnPointerDown(e);
        ASSERT_TRUE(thing.CheckDrag());
        const engine::Vec3 hand = Hand(doll, right)->Position();
        thing.GetNode().SetPosition({hand.x, hand.y, 0});
        Frames(5);
        thing.OnPointerUp(e);
        Frames(30);
    }
};

TEST_F(Room00HeldThingsTest, HeldThingsComeBackInTheSameHandAtTheSamePlace) {
    struct Case {
        const char* Thing;
        const char* Doll;
        bool Right;
    };
    // A wand in the seated doll's hand, a cup (its template before the dolls') and a
    // lipstick (after them) in its neighbour's two hands, food and a dye in other dolls'.
    // (In this order: nothing is let go over another doll's free hand.)
    const Case cases[] = {{"Wand", "Doll02", true},
                          {"Cup01", "Doll01", true},
                          {"Lipstick01", "Doll01", false},
                          {"Apple", "Doll03", true},
                          {"HairDye1", "Doll04", true}};
    Room* room = &Open();
    std::vector<engine::Vec3> taken;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Thing);
        Item& thing = Named(*room, c.Thing);
        const DollController& doll = DollNamed(*room, c.Doll);
        GiveToHand(thing, doll, c.Right);
        ASSERT_EQ(HeldIn(doll, c.Right), &thing) << "not taken";
        ASSERT_EQ(thing.GetNode().Parent(), Hand(doll, c.Right));
    }
    for (const Case& c : cases) taken.push_back(Named(*room, c.Thing).GetNode().Position());

    ASSERT_TRUE(room->SaveAllData().get());
    room = &Open();
    ExpectWhole(*room);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Thing);
        Item& thing = Named(*room, c.Thing);
        const DollController& doll = DollNamed(*room, c.Doll);
        EXPECT_EQ(HeldIn(doll, c.Right), &thing);
        EXPECT_EQ(thing.GetNode().Parent(), Hand(doll, c.Right)) << "not back in the hand";
        const engine::Vec3 at = thing.GetNode().Position();
        EXPECT_NEAR(at.x, taken[i].x, 0.02f);
        EXPECT_NEAR(at.y, taken[i].y, 0.02f);
        EXPECT_NEAR(at.z, taken[i].z, 0.02f);
    }
}

}  // namespace
