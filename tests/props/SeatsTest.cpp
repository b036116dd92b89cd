#include <algorithm>
#include <vector>

#include "engine/scene/World.h"
#include "props/BigChair.h"
#include "props/SeesawController.h"
#include "props/SofaController.h"
#include "props/PropFixture.h"

namespace {

struct SeatCase {
    float x;
    float expectedLocalX;
};

}  // namespace

TEST_F(PropFixture, SofaSeatsTheDollOnTheNearerSeatPointAndATieTakesTheSecond) {
    Item* sofa = MakeItem("Sofa", {1, 0, 0}, 3, "Sofa", "Layer3", {3, 1});
    engine::Node* s1 = world->CreateNode("PosSit01", &sofa->GetNode());
    s1->SetLocalPosition({-0.5f, 0.1f, 0});
    engine::Node* s2 = world->CreateNode("PosSit02", &sofa->GetNode());
    s2->SetLocalPosition({0.5f, 0.1f, 0});
    auto* controller = sofa->GetNode().AddComponent<SofaController>();
    controller->SetSeatPoints(s1, s2);
    for (const SeatCase& c : std::vector<SeatCase>{{0.2f, -0.5f}, {1.9f, 0.5f}, {1.0f, 0.5f}}) {
        auto local = controller->CheckSitPoint({c.x, 0.1f, 0});
        ASSERT_TRUE(local.has_value());
        EXPECT_FLOAT_EQ(local->x, c.expectedLocalX) << "doll at x " << c.x;
    }
    auto* bare = MakeItem("Bench", {0, 3, 0}, 3, "Sofa")->GetNode().AddComponent<SofaController>();
    EXPECT_FALSE(bare->CheckSitPoint({0, 3, 0}).has_value()) << "no seat points: the caller uses the origin";
}

TEST_F(PropFixture, BigChairShrinksToThreeQuarters) {
    Item* chair = MakeItem("BigChair", {0, 0, 0}, 3, "Chair");
    chair->GetNode().AddComponent<BigChair>();
    world->Tick(1.0f / 60);
    EXPECT_FLOAT_EQ(chair->GetNode().LocalScale().x, 0.75f);
    EXPECT_FLOAT_EQ(chair->GetNode().LocalScale().y, 0.75f);
}

TEST_F(PropFixture, SeesawSeatsRidersOnTheirSideAndRebalancesWhenTheyLeave) {
    Item* seesaw = MakeItem("Seesaw", {0, 4, 0}, 3, "Seesaw", "Layer2", {6, 1});
    auto* controller = seesaw->GetNode().AddComponent<SeesawController>();
    Item* a = MakeRider("DollA", {0, 4.5f, 0});   // exactly at the centre: the left end
    Item* b = MakeRider("DollB", {1.5f, 4.5f, 0});
    UseAsRoomItems({seesaw, a, b});

    controller->UpdateStatus(*a, /*idParent=*/1);  // not this seesaw's id: nothing happens
    EXPECT_EQ(a->IdParent, Item::NO_ID);

    controller->UpdateStatus(*a, 0);
    EXPECT_NEAR(a->GetNode().Position().x, -2, 1e-5);
    EXPECT_NEAR(a->GetNode().Position().y, 3.8f, 1e-5);
    EXPECT_FLOAT_EQ(a->GetNode().Position().z, -1);
    EXPECT_EQ(a->IdParent, 0);
    EXPECT_EQ(a->GetNode().Parent(), &seesaw->GetNode());
    EXPECT_FLOAT_EQ(controller->TargetRotation(), 15) << "left end goes down";
    Run(0.6f);
    EXPECT_NEAR(seesaw->GetNode().LocalRotation(), 15, 1e-3);

    controller->UpdateStatus(*b, 0);
    EXPECT_FLOAT_EQ(controller->TargetRotation(), -15);
    EXPECT_EQ(seesaw->ListChild().size(), 2u);
    // Seated while the seesaw leans the other way: on its seat in the seesaw's own frame, so
    // it stays on the plank as it tips (placed in the room's frame it hung off the end).
    EXPECT_NEAR(b->GetNode().LocalPosition().x, 2, 1e-4);
    EXPECT_NEAR(b->GetNode().LocalPosition().y, -0.2f, 1e-4);

    // Two riders: the balance leaves it as it is.
    Run(0.6f);
    controller->BalanceSeesaw();
    EXPECT_FALSE(controller->IsTilting());
    EXPECT_EQ(controller->Riders().size(), 2u);

    // The right rider goes: it tips towards the one left.
    auto& kids = seesaw->ListChild();
    kids.erase(std::remove(kids.begin(), kids.end(), engine::Ref<Item>(b)), kids.end());
    controller->BalanceSeesaw();
    EXPECT_FLOAT_EQ(controller->TargetRotation(), 15);
    kids.clear();
    controller->BalanceSeesaw();
    EXPECT_FLOAT_EQ(controller->TargetRotation(), 0) << "no rider: level";
    Run(0.6f);
    EXPECT_NEAR(seesaw->GetNode().LocalRotation(), 0, 1e-3);
}
