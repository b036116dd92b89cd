// Castle 1's dolls on its rides, in the room the games manager builds from the shipped
// templates: each ride takes a doll let go on it, and a restart brings the riders back.
#include <gtest/gtest.h>

#include <string>

#include "content_castles/CastleSession.h"

namespace {

class Room01PlayTest : public CastleSession {
protected:
    Room& OpenCastle1() { return OpenCastle(1); }
    void LetGoAt(Item& item, float x, float y) { CastleSession::LetGoAt(item, x, y, 30); }
};

TEST_F(Room01PlayTest, TheRidersAreDressedAndEveryRideTakesOne) {
    OpenCastle1();
    for (const char* name : {"Doll01", "Doll02", "Doll03"}) EXPECT_TRUE(Doll(name).IsDressUp()) << name;
    EXPECT_TRUE(Doll("Doll03").IsSit());
    EXPECT_EQ(Doll("Doll03").IdParent, Named("Chair").Id());

    struct Case {
        const char* Ride;
        float X, Y;             // where the doll's centre is let go
        const char* Parent;     // the item it then belongs to
        bool Sits, Stage, Train, Sleigh;  // Stage: the ride flag of a carousel (its horse too)
    };
    for (const Case& c : {Case{"carousel", -2.55f, -2.2f, "Carousel", false, true, false, false},
                          Case{"carousel horse", -1.55f, -3.55f, "CarouselHorse", true, true, false, false},
                          Case{"train cabin", 0.65f, -4.6f, "Train", false, false, true, false},
                          Case{"sleigh", 2.2f, -3.5f, "Sleigh", false, false, false, true},
                          Case{"flying carpet", -1.85f, -4.75f, "Carpet", false, false, false, false}}) {
        SCOPED_TRACE(c.Ride);
        DollController& doll = Doll("Doll01");
        LetGoAt(doll, -0.1f, -3.15f);  // back on the floor between the rides
        ASSERT_EQ(doll.IdParent, Item::NO_ID);
        LetGoAt(doll, c.X, c.Y);
        EXPECT_EQ(doll.IdParent, Named(c.Parent).Id());
        EXPECT_TRUE(doll.GetNode().IsDescendantOf(Named(c.Parent).NodePtr()));
        EXPECT_EQ(doll.IsSit(), c.Sits);
        EXPECT_EQ(doll.IsStage(), c.Stage);
        EXPECT_EQ(doll.IsOnTrain, c.Train);
        EXPECT_EQ(doll.IsOnSleigh(), c.Sleigh);
        EXPECT_FALSE(manager->IsOnStage) << "a ride is not a stage";
    }
}

// The carousel's horse is part of the ride: a press on it (also one meant for a doll behind
// it) never carries it off the carousel.
TEST_F(Room01PlayTest, TheCarouselHorseCannotBePulledOffItsCarousel) {
    OpenCastle1();
    Item& horse = Named("CarouselHorse");
    const engine::Vec3 at = horse.GetNode().Position();
    engine::PointerEvent e;
    horse.OnPointerDown(e);
    EXPECT_FALSE(horse.CheckDrag());
    e.Position = {600, 300};  // pulled across the screen
    for (int i = 0; i < 5; ++i) {
        horse.OnPointerDrag(e);
        Frames(1);
    }
    horse.OnPointerUp(e);
    Frames(30);
    EXPECT_NEAR(horse.GetNode().Position().x, at.x, 1e-4);
    EXPECT_NEAR(horse.GetNode().Position().y, at.y, 1e-4);
    EXPECT_EQ(horse.IdParent, Named("Carousel").Id());
    EXPECT_TRUE(horse.GetNode().IsDescendantOf(Named("Carousel").NodePtr()));
}

TEST_F(Room01PlayTest, RidersComeBackOnTheirRidesAfterARestart) {
    OpenCastle1();
    LetGoAt(Doll("Doll01"), -1.55f, -3.55f);  // on the carousel horse
    LetGoAt(Doll("Doll02"), 0.65f, -4.6f);    // in the train's cabin
    const int horse = Named("CarouselHorse").Id(), train = Named("Train").Id(), chair = Named("Chair").Id();
    ASSERT_EQ(Doll("Doll01").IdParent, horse);
    ASSERT_EQ(Doll("Doll02").IdParent, train);
    manager->SaveDataRoom();

    OpenCastle1();
    ExpectWhole(*manager->CurrentRoom.Get());
    EXPECT_EQ(Doll("Doll01").IdParent, horse);
    EXPECT_TRUE(Doll("Doll01").IsSit());
    EXPECT_EQ(Doll("Doll02").IdParent, train);
    EXPECT_TRUE(Doll("Doll02").IsOnTrain);
    EXPECT_EQ(Doll("Doll03").IdParent, chair);
    EXPECT_TRUE(Doll("Doll03").IsSit());
}

// The sleigh's rider is still on it after a restart: a child of the sleigh, flagged as its
// rider (kept out of the standing layers), where it was let go.
TEST_F(Room01PlayTest, TheSleighRiderIsOnTheSleighAfterARestart) {
    OpenCastle1();
    LetGoAt(Doll("Doll02"), 2.2f, -3.5f);
    const int sleigh = Named("Sleigh").Id();
    ASSERT_EQ(Doll("Doll02").IdParent, sleigh);
    ASSERT_TRUE(Doll("Doll02").IsOnSleigh());
    const engine::Vec3 at = Doll("Doll02").GetNode().Position();
    manager->SaveDataRoom();

    OpenCastle1();
    DollController& rider = Doll("Doll02");
    EXPECT_EQ(rider.IdParent, sleigh);
    EXPECT_TRUE(rider.GetNode().IsDescendantOf(Named("Sleigh").NodePtr()));
    EXPECT_TRUE(rider.IsOnSleigh());
    EXPECT_NEAR(rider.GetNode().Position().x, at.x, 1e-3);
    EXPECT_NEAR(rider.GetNode().Position().y, at.y, 1e-3);
}

}  // namespace
