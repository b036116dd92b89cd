// A short soak of castle 0: random play as a child plays (grab anything, carry it anywhere,
// let go in mid-air, over walls, seats and shelves, grab things while they fall, leave and
// come back), with fixed seeds. Nothing may leave the room, no place may become NaN,
// parents and children must agree, and there is never a parent cycle.
#include <random>

#include "Room00Session.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

class Room00SoakTest : public Room00Session, public ::testing::WithParamInterface<unsigned> {
protected:
    // Grabs a random movable item, carries it over a few frames to random places (as the
    // drag clamps them) and lets go, or holds on while it would fall.
    void PlayOnce(Room& room, std::mt19937& random) {
        std::vector<Item*> movable;
        for (const auto& ref : room.ListItems)
            if (ref && ref->IsDrag) movable.push_back(ref.Get());
        Item& item = *movable[std::uniform_int_distribution<size_t>(0, movable.size() - 1)(random)];
        std::uniform_real_distribution<float> x(Item::MIN_X - 1, Item::MAX_X + 1), y(Item::MIN_Y - 1, Item::MAX_Y + 1);
        engine::PointerEvent e;
        item.OnPointerDown(e);
        const int steps = std::uniform_int_distribution<int>(1, 4)(random);
        for (int s = 0; s < steps; ++s) {
            const float z = item.GetNode().Position().z;
            item.GetNode().SetPosition({engine::Clamp(x(random), Item::MIN_X, Item::MAX_X),
                                        engine::Clamp(y(random), Item::MIN_Y, Item::MAX_Y), z});
            Frames(std::uniform_int_distribution<int>(1, 3)(random));
        }
        item.OnPointerUp(e);
        Frames(std::uniform_int_distribution<int>(1, 40)(random));  // often grabbed again mid-fall
    }
};

TEST_P(Room00SoakTest, RandomPlayLosesNothing) {
    std::mt19937 random(GetParam());
    Room* room = &Open();
    const size_t count = room->ListItems.size();
    for (int round = 0; round < 3; ++round) {
        for (int drop = 0; drop < 40; ++drop) PlayOnce(*room, random);
        Frames(150);  // whatever falls has landed
        SCOPED_TRACE("round " + std::to_string(round));
        ExpectWhole(*room);
        for (const auto& ref : room->ListItems)
            if (ref->IsDrag) EXPECT_TRUE(ref->Body()->IsKinematic()) << ref->GetNode().Name() << " is still falling";
        // Leave and come back: the file brings back the same room.
        // A held thing is compared in its hand: the hand moves with the doll's breath.
        auto place = [](const Item& item) {
            return item.IsDollHolding ? item.GetNode().LocalPosition() : item.GetNode().Position();
        };
        std::vector<engine::Vec3> before;
        for (const auto& ref : room->ListItems) before.push_back(place(*ref));
        ASSERT_TRUE(room->SaveAllData().get());
        room = &Open();
        ASSERT_EQ(room->ListItems.size(), count);
        ExpectWhole(*room);
        for (size_t i = 0; i < count; ++i) {
            EXPECT_NEAR(place(*room->ListItems[i]).x, before[i].x, 1e-3) << i;
            EXPECT_NEAR(place(*room->ListItems[i]).y, before[i].y, 1e-3) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, Room00SoakTest, ::testing::Values(1u, 7u, 2024u));

}  // namespace
