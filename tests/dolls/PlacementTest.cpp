#include <cmath>
#include <vector>

#include "core/UserData.h"
#include "dolls/PlayFixture.h"
#include "props/CageController.h"
#include "props/DoorController.h"
#include "props/SofaController.h"
#include "props/StageController.h"

namespace {
using E = Configs::TYPE_EMOTION;
}

TEST(DollPlacementRules, AStandingDollTakesItsLayerFromItsHeight) {
    struct Case { float y; int layer; };
    for (const Case& c : std::vector<Case>{{1.4f, 20}, {-3.5f, 120}, {2.5f, 190}, {17.5f, 0}, {-4.5f, 120}, {11, 140}})
        EXPECT_EQ(DollPlacement::LayerForHeight(c.y), c.layer) << "y " << c.y;
}

TEST_F(PlayFixture, ANeverDressedDollAsksForTheDressUpScreenAndIsNotPickedUp) {
    DollController* doll = PlayDoll("Doll", {0, 0, -1});
    doll->SetIsDressUp(false);
    int asked = -2;
    GamesManager::DressUpSelectedDoll.Set([&](int id) { asked = id; });
    Carry(*doll, {2, 1, 0});
    EXPECT_EQ(asked, doll->IdDoll());
    EXPECT_FALSE(doll->CheckDrag());
    EXPECT_NE(doll->IndexLayer, DollPlacement::DRAG_LAYER);
    EXPECT_EQ(UserData::IsClickDoll(), true);
    GamesManager::DressUpSelectedDoll.Clear();
}

TEST_F(PlayFixture, ADollLetGoOnTheSofaSitsOnTheNearerSeat) {
    Item* sofa = Thing("Sofa", {1, -3.5f, 0}, 3, "Sofa", {3, 1.6f}, "Layer3");
    engine::Node* s1 = world->CreateNode("PosSit01", &sofa->GetNode());
    s1->SetLocalPosition({-0.55f, 0.25f, 0});
    engine::Node* s2 = world->CreateNode("PosSit02", &sofa->GetNode());
    s2->SetLocalPosition({0.55f, 0.25f, 0});
    sofa->GetNode().AddComponent<SofaController>()->SetSeatPoints(s1, s2);
    sofa->IndexLayer = 120;
    DollController* doll = PlayDoll("Doll", {-2, -3.5f, -1});
    Carry(*doll, {1.5f, -3.3f, 0});
    EXPECT_EQ(doll->IdParent, sofa->Id());
    EXPECT_EQ(doll->GetNode().Parent(), &sofa->GetNode());
    EXPECT_TRUE(doll->IsSit());
    EXPECT_EQ(doll->TypeEmotion(), E::SIT);
    EXPECT_EQ(doll->IdEmotion(), 6);
    EXPECT_FLOAT_EQ(doll->GetNode().LocalPosition().x, 0.55f) << "the seat nearer to where it was let go";
    EXPECT_FLOAT_EQ(doll->GetNode().LocalPosition().z, -1);
    EXPECT_EQ(doll->IndexLayer, 121) << "drawn just in front of its seat";

    // Picked up and let go on the bare floor: it stands again, no longer the sofa's.
    Carry(*doll, {-2, -3.5f, 0});
    EXPECT_EQ(doll->IdParent, Item::NO_ID);
    EXPECT_FALSE(doll->IsSit());
    EXPECT_EQ(doll->TypeEmotion(), E::DEFAULT);
    EXPECT_EQ(doll->IndexLayer, DollPlacement::LayerForHeight(-3.5f));
}

TEST_F(PlayFixture, ADollOnAStageLightsItAndTheLightGoesWhenTheLastDollLeaves) {
    Item* stageItem = Thing("Stage", {0, -4, 0}, 3, "Stage", {3, 0.8f}, "Layer3");
    auto* stage = stageItem->GetNode().AddComponent<StageController>();
    DollController* a = PlayDoll("DollA", {-2.5f, 1, -1});
    DollController* b = PlayDoll("DollB", {2.5f, 1, -1});
    Carry(*a, {-0.5f, -3.8f, 0});
    Carry(*b, {0.5f, -3.8f, 0});
    EXPECT_TRUE(manager->IsOnStage);
    EXPECT_TRUE(a->IsStage());
    EXPECT_EQ(a->IdParent, stageItem->Id());
    EXPECT_TRUE(stage->IsHasDoll());
    Carry(*a, {-2.5f, 1, 0});
    EXPECT_FALSE(a->IsStage());
    EXPECT_TRUE(manager->IsOnStage) << "the other doll still stands there";
    Carry(*b, {2.5f, 1, 0});
    EXPECT_FALSE(manager->IsOnStage);
}

TEST_F(PlayFixture, ADollInACageCriesBehindAClosedDoorAndStopsCryingWhenTakenOut) {
    Item* cageItem = Thing("Cage", {0, -4, 0}, 3, "Cage", {1.4f, 2}, "Layer3");
    engine::Node* doorNode = world->CreateNode("Door", &cageItem->GetNode());
    auto* door = doorNode->AddComponent<DoorController>();
    auto* cage = cageItem->GetNode().AddComponent<CageController>();
    cage->SetDoor(door);
    DollController* doll = PlayDoll("Doll", {2.5f, -4, -1});
    doll->GetNode().SetPosition({0, -4, -1});
    doll->OnPointerDown(At({0, -4, 0}));
    Frames(2);
    EXPECT_TRUE(door->IsOpen()) << "a dragged doll touching the cage opens it";
    doll->OnPointerUp(At({0, -4, 0}));
    EXPECT_FALSE(door->IsOpen());
    EXPECT_EQ(doll->IdEmotion(), 5);
    EXPECT_EQ(doll->TypeEmotion(), E::CRY);
    EXPECT_EQ(doll->IdParent, cageItem->Id());
    Carry(*doll, {2.5f, -4, 0});
    EXPECT_EQ(doll->IdEmotion(), 0);
    EXPECT_EQ(doll->TypeEmotion(), E::DEFAULT);
    EXPECT_FALSE(door->IsOpen());
}

TEST_F(PlayFixture, ADollLetGoOnTheBedLiesDownAndWakesWhenPickedUp) {
    Item* bed = Thing("Bed", {1, 11.8f, 0}, 3, "Bed", {3, 1.8f}, "Layer3");
    DollController* doll = PlayDoll("Doll", {-2, 11.5f, -1});
    Carry(*doll, {1, 11.9f, 0});
    EXPECT_EQ(doll->TypeEmotion(), E::SLEEP);
    EXPECT_EQ(doll->IndexLayer, 2);
    EXPECT_NEAR(doll->GetNode().LocalRotation(), -65, 1e-3);
    EXPECT_NEAR(doll->GetNode().Position().x, bed->GetNode().Position().x - 0.66f, 1e-4);
    doll->OnPointerDown(At(doll->GetNode().Position()));
    EXPECT_EQ(doll->TypeEmotion(), E::DEFAULT) << "picked up, it wakes";
    EXPECT_NEAR(doll->GetNode().LocalRotation(), 0, 1e-3);
}

TEST_F(PlayFixture, ADollLetGoOverAWallFallsAndTheSleighFlagIsClearedAtTheNextPress) {
    Thing("Wall", {0, 5, 0}, 3, "Wall", {7, 6});
    Item* sleigh = Thing("Sleigh", {0, -4, 0}, 3, "Sleigh", {2, 1}, "Layer3");
    DollController* doll = PlayDoll("Doll", {0, -4, -1});
    Carry(*doll, {0, -4, 0});
    EXPECT_TRUE(doll->IsOnSleigh());
    EXPECT_EQ(doll->IdParent, sleigh->Id());
    Carry(*doll, {0, 5, 0});
    EXPECT_FALSE(doll->IsOnSleigh());
    EXPECT_FALSE(doll->Body()->IsKinematic()) << "over a wall it falls";
    EXPECT_EQ(doll->IndexLayer, DollPlacement::WALL_LAYER);
}

// Carried off its seat onto a stage or a ride, a doll stands there: neither the seat it sat
// on in this session (its layer remembered) nor one it was loaded on (seated from its
// record) may seat it on the stage or keep it saved as seated.
TEST_F(PlayFixture, ADollCarriedFromItsSeatOntoAStageOrRideStandsThere) {
    Item* chair = Thing("Chair", {-2, -3.6f, 0}, 3, "Chair", {1, 1.8f}, "Layer3");
    Item* stage = Thing("Stage", {1.5f, -4, 0}, 3, "Stage", {2, 0.8f}, "Layer3");
    Item* goRound = Thing("GoRound", {1.5f, 3, 0}, 3, "GoRound", {2, 2}, "Layer3");
    struct Case {
        const char* Name;
        bool SeatedByRecord;
        Item* Ride;
    };
    for (const Case& c : {Case{"sat down now, to the stage", false, stage}, Case{"loaded seated, to the stage", true, stage},
                          Case{"sat down now, to the carousel", false, goRound}}) {
        SCOPED_TRACE(c.Name);
        DollController* doll = PlayDoll(std::string("Doll") + c.Name, {-2, 1, -1});
        if (c.SeatedByRecord) {
            doll->GetNode().SetPosition({-2, -3.6f, -1});
            doll->ChangeIdEmotion(6);
            doll->SetAnimSit(true);
            doll->IdParent = chair->Id();
            Frames(2);  // the sensor already overlaps the chair when the doll is pressed
        } else {
            Carry(*doll, {-2, -3.6f, 0});
        }
        ASSERT_TRUE(doll->IsSit());
        ASSERT_EQ(doll->TypeEmotion(), E::SIT);
        Carry(*doll, c.Ride->GetNode().Position());
        EXPECT_EQ(doll->IdParent, c.Ride->Id());
        EXPECT_TRUE(doll->IsStage());
        EXPECT_FALSE(doll->IsSit());
        EXPECT_NE(doll->TypeEmotion(), E::SIT) << "saved so, it would sit on the ride after a restart";
        EXPECT_NE(doll->IdEmotion(), 6);
        EXPECT_EQ(doll->SeatLayer(), -1);
        Carry(*doll, {-2.5f, 1, 0});  // off again, out of the way of the next case
    }
}

// Let go over a wall with its footprint already in a floor strip under its centre (the
// upper floor's front row over the top of the wall below), a doll stands where it was let
// go; one whose centre is under that floor falls past it (to the floor below).
TEST_F(PlayFixture, ADollLetGoOverAWallRestsOnlyOnAFloorUnderItsCentre) {
    Thing("Ground1", {0, 10.7f, 0}, 3, "Ground", {7, 0.6f});
    Thing("Wall0", {0, 4.45f, 0}, 3, "Wall", {7, 14.1f});  // up to 11.5, over the upper strip
    struct Case {
        float Y;  // where the doll's centre is let go
        bool Rests;
    };
    for (const Case& c : {Case{11.3f, true}, Case{10.0f, false}}) {
        SCOPED_TRACE(c.Y);
        DollController* doll = PlayDoll("Doll" + std::to_string(c.Y), {2.5f, 12, -1});
        Carry(*doll, {2.5f, c.Y, 0});
        EXPECT_EQ(doll->Body()->IsKinematic(), c.Rests);
        if (c.Rests) {
            Frames(60);
            EXPECT_NEAR(doll->GetNode().Position().y, c.Y, 1e-4);
        }
        doll->GetNode().SetActive(false);
    }
}

// Carried across a chair onto the sofa beside it, the doll's sensor meets the sofa while it
// still overlaps the chair and leaves the chair after; leaving the chair stands it up. Let go
// on the sofa, it sits there and is saved seated (not standing, at the drag layer).
TEST_F(PlayFixture, ADollCarriedAcrossAChairOntoTheSofaSitsThereAndIsSavedSeated) {
    Item* chair = Thing("Chair", {-0.9f, -3.5f, 0}, 3, "Chair", {1, 1.6f}, "Layer3");
    Item* sofa = Thing("Sofa", {1.2f, -3.5f, 0}, 3, "Sofa", {2.4f, 1.6f}, "Layer3");
    sofa->IndexLayer = 120;
    chair->IndexLayer = 110;
    DollController* doll = PlayDoll("Doll", {-3.5f, 1, -1});
    doll->OnPointerDown(At(doll->GetNode().Position()));
    // Over the chair, then between the two (the sensor on both), then over the sofa alone.
    for (engine::Vec3 to : {engine::Vec3{-0.9f, -3.3f, 0}, engine::Vec3{-0.15f, -3.3f, 0}, engine::Vec3{1.6f, -3.3f, 0}}) {
        doll->OnPointerDrag(At(to));
        doll->GetNode().SetPosition({to.x, to.y, doll->GetNode().Position().z});
        Frames(2);
    }
    doll->OnPointerUp(At({1.6f, -3.3f, 0}));
    EXPECT_EQ(doll->IdParent, sofa->Id());
    EXPECT_TRUE(doll->IsSit());
    EXPECT_EQ(doll->TypeEmotion(), E::SIT);
    EXPECT_EQ(doll->IdEmotion(), 6);
    EXPECT_EQ(doll->IndexLayer, 121) << "drawn just in front of its seat, not at the drag layer";
    EXPECT_EQ(Room::BuildRecord(*doll).Type_Emotion, E::SIT) << "saved seated";
}

// Let go on a stage while its sensor still touches the seat beside the stage, a doll stands
// on the stage: only a seat seats it.
TEST_F(PlayFixture, ADollLetGoOnAStageBesideASeatStandsOnTheStage) {
    Item* stage = Thing("Stage", {0, -4, 0}, 3, "Stage", {2, 0.8f}, "Layer3");
    stage->GetNode().AddComponent<StageController>();
    Thing("Seesaw", {2.1f, -4, 0}, 3, "Seesaw", {2, 0.8f}, "Layer3");
    DollController* doll = PlayDoll("Doll", {-2.5f, 1, -1});
    Carry(*doll, {0.85f, -3.8f, 0});  // the sensor reaches over the seesaw's left end
    EXPECT_EQ(doll->IdParent, stage->Id());
    EXPECT_TRUE(doll->IsStage());
    EXPECT_FALSE(doll->IsSit());
    EXPECT_NE(doll->TypeEmotion(), E::SIT);
    EXPECT_TRUE(manager->IsOnStage);
}
