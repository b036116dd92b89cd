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
