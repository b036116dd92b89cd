#include <vector>

#include "props/PropFixture.h"
#include "props/SeesawController.h"
#include "props/SnowmanController.h"

namespace {

struct LeaveCase {
    bool dollOnTheRight;
    float tiltAfter;  // the seesaw's rotation once the snowman is taken off
};

}  // namespace

// The snowman rides the seesaw like a doll: it tips it on landing, turns with it, stands
// upright again when picked up, and taken off it leaves the seesaw balanced over whoever
// is still on it.
TEST_F(PropFixture, SnowmanTakenOffTheSeesawStandsUprightAndTheSeesawRebalances) {
    for (const LeaveCase& c : std::vector<LeaveCase>{{false, 0.0f}, {true, -15.0f}}) {
        SCOPED_TRACE(c.dollOnTheRight ? "a doll stays on the right" : "alone");
        Item* seesaw = MakeItem("Seesaw", {0, 4, 0}, 3, "Seesaw", "Layer2", {6, 2});
        auto* balance = seesaw->GetNode().AddComponent<SeesawController>();
        Item* snowman = MakeItem("Snowman", {-3, 0, 0}, 1, "Snowman", "Default", {0.5f, 0.5f});
        auto* controller = snowman->GetNode().AddComponent<SnowmanController>();
        Item* doll = MakeRider("Doll", {1.5f, 4.5f, 0});
        UseAsRoomItems({seesaw, snowman, doll});
        world->Tick(1.0f / 60);

        DragTo(*snowman, {-0.5f, 4, 0});
        ASSERT_EQ(snowman->IdParent, 0);
        if (c.dollOnTheRight) {
            balance->UpdateStatus(*doll, 0);
            balance->BalanceSeesaw();  // two riders: as it is
        }
        Run(0.6f);
        const float tilt = c.dollOnTheRight ? -15.0f : 15.0f;
        ASSERT_NEAR(seesaw->GetNode().LocalRotation(), tilt, 1e-3);
        EXPECT_NEAR(snowman->GetNode().Rotation(), tilt, 1e-3) << "it turns with the seesaw";

        const engine::PointerEvent press = PointerAt(snowman->GetNode().Position());
        snowman->OnPointerDown(press);
        controller->OnPointerDown(press);
        EXPECT_NEAR(snowman->GetNode().Rotation(), 0, 1e-4) << "picked up, it stands upright";
        const engine::Vec3 away{-2.5f, -2, 0};
        snowman->OnPointerDrag(PointerAt(away));
        snowman->GetNode().SetPosition(away);
        world->Tick(1.0f / 60);  // the contact with the seesaw ends
        EXPECT_EQ(snowman->IdParent, Item::NO_ID);
        EXPECT_FLOAT_EQ(balance->TargetRotation(), c.tiltAfter);
        EXPECT_EQ(balance->Riders().size(), c.dollOnTheRight ? 1u : 0u);
        snowman->OnPointerUp(PointerAt(away));
        Run(SeesawController::SPAWN_CHECK_SECONDS);
        EXPECT_NEAR(seesaw->GetNode().LocalRotation(), c.tiltAfter, 1e-3);
        // Whatever still hangs under the seesaw goes with it.
        const engine::Ref<Item> left[] = {engine::Ref<Item>(snowman), engine::Ref<Item>(doll)};
        world->DestroyImmediate(&seesaw->GetNode());
        for (const auto& ref : left)
            if (Item* item = ref.Get(); item && item->NodePtr()) world->DestroyImmediate(&item->GetNode());
        world->Tick(1.0f / 60);
    }
}

// A room saved with the snowman (or a doll) on one end loads with the seesaw level and the
// rider hung under it; once the riders are in place it tips to that side as it was left.
TEST_F(PropFixture, SeesawLoadedWithARiderTipsToItsSide) {
    for (const float riderX : {-2.0f, 2.0f}) {
        Item* seesaw = MakeItem("Seesaw", {0, 4, 0}, 3, "Seesaw", "Layer2", {6, 2});
        auto* balance = seesaw->GetNode().AddComponent<SeesawController>();
        Item* snowman = MakeItem("Snowman", {riderX, 4.2f, 0}, 1, "Snowman", "Default", {0.5f, 0.5f});
        UseAsRoomItems({seesaw, snowman});
        snowman->SetParentItem(&seesaw->GetNode());
        snowman->IdParent = 0;
        snowman->CheckAddChild(*seesaw);
        world->Tick(1.0f / 60);
        EXPECT_NEAR(seesaw->GetNode().LocalRotation(), 0, 1e-4) << "level until the riders are in place";
        Run(SeesawController::SPAWN_CHECK_SECONDS + SeesawController::TILT_SECONDS + 0.1f);
        EXPECT_NEAR(seesaw->GetNode().LocalRotation(), riderX < 0 ? 15 : -15, 1e-3);
        EXPECT_EQ(balance->Riders().size(), 1u);
        world->DestroyImmediate(&seesaw->GetNode());
        world->Tick(1.0f / 60);
    }
}
