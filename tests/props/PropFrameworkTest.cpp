/*
 * Checks what props share: finding the item they belong to, hearing the room's reveal signal, and
 * opening through a rewarded ad. The ad goes through hooks that each test sets or clears itself,
 * so the moment and the result of the answer are under its control. The carpet at the end shows a
 * rule common to props that carry dolls: the list of riders, not the call, decides when it rests.
 */
#include <string>

#include "core/UserData.h"
#include "engine/scene/World.h"
#include "engine/store/Settings.h"
#include "props/CarpetController.h"
#include "props/PropController.h"
#include "props/PropFixture.h"
#include "props/PropUnlock.h"
#include "room/Room.h"
#include "services/EventRecorder.h"

namespace {

// A prop that counts the room's reveals it hears.
class RevealCounter : public engine::ComponentT<RevealCounter, PropController> {
public:
    // Hearing the reveal is a choice each prop makes by this answer; the counter has to say yes to
    // be called at all.
    bool HearsRoomReveal() const override { return true; }
    void OnRoomReveal() override { ++Heard; }
    int Heard = 0;
};

bool Logged(const std::string& name) {
    for (const auto& e : services::EventRecorder::Analytics().Log().Entries())
        if (e.Name == name) return true;
    return false;
}

}  // namespace

// The part has no item of its own, so the search must climb from Door to Oven. The press then goes
// to the item alone, and the part learns of the drag through it.
TEST_F(PropFixture, APropFindsItsItemOnItsNodeOrAboveAndKnowsWhenItIsDragged) {
    Item* item = MakeItem("Oven", {0, 0, 0}, 3);
    engine::Node* part = world->CreateNode("Door", &item->GetNode());
    auto* onPart = part->AddComponent<PropController>();
    EXPECT_EQ(onPart->OwnItem(), item);
    EXPECT_FALSE(onPart->IsItemDragged());
    item->OnPointerDown(PointerAt({0, 0, 0}));
    EXPECT_TRUE(onPart->IsItemDragged());
    Item* other = MakeItem("Other", {2, 0, 0}, 3);
    onPart->SetItem(other);
    EXPECT_EQ(onPart->OwnItem(), other) << "a named item wins";
}

TEST_F(PropFixture, APropHearsTheRoomRevealOnlyWhileEnabled) {
    engine::Node* roomNode = world->CreateNode("Room");
    Room* room = roomNode->AddComponent<Room>();
    // Set before the prop is made, as the prop listens to whatever room is current when it is
    // enabled.
    manager->CurrentRoom = room;
    engine::Node* n = world->CreateNode("Gift");
    auto* prop = n->AddComponent<RevealCounter>();
    world->Tick(1.0f / 60);
    EXPECT_TRUE(prop->IsListeningToRoom());
    room->ActiveItem.Emit();
    n->SetActive(false);
    room->ActiveItem.Emit();
    n->SetActive(true);
    room->ActiveItem.Emit();
    // Two of the three signals count, the first and the third. A count of 3 would mean that a
    // switched-off prop still listens, and 1 that it does not listen again once switched back on.
    EXPECT_EQ(prop->Heard, 2);
    world->DestroyImmediate(n);
    room->ActiveItem.Emit();  // nothing left listening: no call into a destroyed prop
    SUCCEED();
}

TEST_F(PropFixture, UnlockWithoutAnAdWayFailsAndOpensNothing) {
    // The hooks are shared by the whole program, so both are emptied here in case something set
    // them earlier.
    PropUnlock::ShowUnlockItem.Clear();
    PropUnlock::ShowRewarded.Clear();
    engine::Node* n = world->CreateNode("Piano");
    bool opened = false;
    // The request starts with the key to save and the event to log; the callback runs only if the
    // prop opens.
    PropUnlock::Ask(n, {"isOpenPiano", "Unlock_Piano", n, true}, [&] { opened = true; });
    EXPECT_FALSE(opened);
    EXPECT_FALSE(PropUnlock::IsOpen("isOpenPiano"));
    EXPECT_EQ(UserData::CountItemUnLock(), 0);
    EXPECT_FALSE(Logged("Unlock_Piano"));
}

TEST_F(PropFixture, AnEarnedRewardOpensThePropForGoodAndCountsIt) {
    StartAnalytics();  // analytics events wait for the service to be ready
    // Holds the answer back so that the test decides when the ad ends and how.
    PropUnlock::Done pending;
    // The hook refers to a local variable, so it must be cleared before the test returns, as the
    // last line does.
    PropUnlock::ShowUnlockItem.Set([&](PropUnlock::Done done) { pending = std::move(done); });
    engine::Node* n = world->CreateNode("Piano");
    int opened = 0;
    PropUnlock::Ask(n, {"isOpenPiano", "Unlock_Piano", n, true}, [&] { ++opened; });
    EXPECT_EQ(opened, 0) << "waits for the ad";
    ASSERT_TRUE(pending);
    pending(true);
    // The callback, the saved key, the count and the event all follow from this one answer.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(PropUnlock::IsOpen("isOpenPiano"));
    EXPECT_EQ(UserData::CountItemUnLock(), 1);
    EXPECT_TRUE(Logged("Unlock_Piano"));

    // A declined ad opens nothing; an ad answering after its prop is gone grants nothing.
    PropUnlock::Ask(n, {"isOpenEgg", "", n, true}, [&] { ++opened; });
    pending(false);
    EXPECT_FALSE(PropUnlock::IsOpen("isOpenEgg"));
    PropUnlock::Ask(n, {"isOpenGift", "", n, true}, [&] { ++opened; });
    // The prop goes while its ad is still open. The answer is held by the test and outlives it, so
    // the request itself has to notice that its node is gone.
    world->DestroyImmediate(n);
    pending(true);
    EXPECT_FALSE(PropUnlock::IsOpen("isOpenGift"));
    // Three requests were made, but only the piano's was both earned and still had its prop.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(UserData::CountItemUnLock(), 1);
    PropUnlock::ShowUnlockItem.Clear();
}

TEST_F(PropFixture, ACarpetRestsOnlyWhenItsLastRiderHasGone) {
    Item* carpetItemPlaceholder = nullptr;
    (void)carpetItemPlaceholder;
    auto* carpet = MakeItem<CarpetController>("Carpet", {0, 2, 0}, 3, "Carpet", "Layer3", {3, 1});
    engine::Node* p1 = world->CreateNode("P1", &carpet->GetNode());
    p1->SetLocalPosition({-1, 0.3f, 0});
    engine::Node* p2 = world->CreateNode("P2", &carpet->GetNode());
    p2->SetLocalPosition({1, 0.3f, 0});
    // The points' order counts, as it settles ties. The first two parts are left null, and the
    // carpet must manage without them.
    carpet->SetParts(nullptr, nullptr, {p1, p2});
    Item* a = MakeRider("DollA", {-0.8f, 2.5f, 0});
    Item* b = MakeRider("DollB", {0, 2.5f, 0});  // equally far from both points: the first
    // The points lie at (-1, 2.3) and (1, 2.3) in the world. DollA at (-0.8, 2.5) is about 0.28
    // from the first and 1.81 from the second.
    EXPECT_EQ(carpet->GetNearestPoint(a->GetNode()), p1);
    // At x 0 both points are about 1.02 away, so the one listed first is kept.
    EXPECT_EQ(carpet->GetNearestPoint(b->GetNode()), p1);

    carpet->ListChild().emplace_back(a);
    carpet->ListChild().emplace_back(b);
    carpet->UpdateAnim(true);
    EXPECT_EQ(carpet->IndexLayer, CarpetController::FLY_LAYER);
    // The rider is taken off the list before the carpet is told, so UpdateAnim(false) sees just
    // those who remain.
    carpet->ListChild().erase(carpet->ListChild().begin());
    carpet->UpdateAnim(false);
    EXPECT_EQ(carpet->IndexLayer, CarpetController::FLY_LAYER) << "one rider is still on it";
    carpet->ListChild().clear();
    carpet->UpdateAnim(false);
    EXPECT_EQ(carpet->IndexLayer, CarpetController::REST_LAYER);
}
