/*
 * Puts dolls on trains, stages, horses and a carousel and checks where they end up, what starts
 * moving and when it stops. The rides are mostly built by hand with their parts passed in, so
 * positions are simple sums of the numbers given. Train runs are timed by running frames, and the
 * expected places follow from the time passed. Two rules come back throughout: a ride stops only
 * what is its own, and a stage stays lit while a doll is listed on it.
 */
#include <memory>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "props/CabinController.h"
#include "props/CageController.h"
#include "props/DoorController.h"
#include "props/GoRoundManager.h"
#include "props/HourseController.h"
#include "props/PropFixture.h"
#include "props/StageController.h"
#include "props/TrainController.h"
#include "services/EventRecorder.h"

namespace {

// An animator with the states and the bool a door (or any ride) is driven by.
std::shared_ptr<engine::AnimatorController> DoorStates() {
    auto c = std::make_shared<engine::AnimatorController>();
    // The bool starts false, so a true value later can only come from the door being opened.
    c->Parameters.push_back({"IsOpen", engine::AnimatorParameterType::Bool, false});
    // The states get names but no transitions, so a change of state has to come from the door
    // playing a state by name, not from the bool alone.
    for (const char* name : {"CloseDoor", "Door"}) {
        engine::AnimatorState s;
        s.Name = name;
        c->States.push_back(s);
    }
    return c;
}

}  // namespace

// The run has two halves of 2.5 s: from x 3 out to 11, then from the far left back to 3. The
// checks fall at 1.25, 2.55, 4.85 and 5.15 s, on either side of the jump and of the end.
TEST_F(PropFixture, ATrainRunLastsFiveSecondsAndAPressWhileRunningDoesNothing) {
    StartAnalytics();  // analytics events wait for the service to be ready
    Item* train = MakeItem("Train", {3, 1, 0}, 3, "Train", "Layer3", {2, 1});
    auto* controller = train->GetNode().AddComponent<TrainController>();
    engine::Node* smokeNode = world->CreateNode("Smoke", &train->GetNode());
    auto* smoke = smokeNode->AddComponent<engine::ParticleSystem>();
    // Keeps the smoke from starting by itself, so smoke seen after the press was started by the
    // press.
    smoke->PlayOnAwake = false;
    controller->SetSmoke(smoke);

    controller->OnPointerDown(PointerAt(train->GetNode().Position()));
    EXPECT_TRUE(train->IsMoveTrain);
    EXPECT_TRUE(smoke->IsEmitting());
    Run(1.25f);
    // Half of the first 2.5 s covers half of the 8 units from 3 to 11, which gives 3 + 4 = 7.
    EXPECT_NEAR(train->GetNode().Position().x, 7, 0.2f) << "half way to x 11, linear";
    // Had this press started the run afresh, the train would still be driving at the last check.
    controller->OnPointerDown(PointerAt(train->GetNode().Position()));  // ignored
    Run(1.3f);
    EXPECT_LT(train->GetNode().Position().x, 0) << "jumped back to the start and drives in again";
    Run(2.3f);
    EXPECT_TRUE(train->IsMoveTrain) << "still running just before 5 s";
    Run(0.3f);
    EXPECT_FALSE(train->IsMoveTrain);
    EXPECT_FALSE(smoke->IsEmitting());
    EXPECT_NEAR(train->GetNode().Position().x, 3, 1e-4);
    int runs = 0;
    // Counts the entries instead of stopping at the first, as a second log entry is just what must
    // not be there.
    for (const auto& e : services::EventRecorder::Analytics().Log().Entries())
        if (e.Name == "Train_Run") ++runs;
    EXPECT_EQ(runs, 1) << "the press during the run logged nothing";
}

// Both trains run at the same time in one tween system, so the cleanup of the first must pick out
// its own tweens and leave the rest.
TEST_F(PropFixture, ATrainGoingAwayStopsOnlyItsOwnRun) {
    Item* first = MakeItem("Train1", {3, 1, 0}, 3, "Train", "Layer3", {2, 1});
    Item* second = MakeItem("Train2", {3, 3, 0}, 3, "Train", "Layer3", {2, 1});
    auto* a = first->GetNode().AddComponent<TrainController>();
    auto* b = second->GetNode().AddComponent<TrainController>();
    a->Move();
    b->Move();
    Run(0.5f);
    world->DestroyImmediate(&first->GetNode());
    // More time has to pass after the destruction, since a wrongly stopped tween shows only in
    // later frames.
    Run(0.5f);
    EXPECT_TRUE(b->IsRunning());
    EXPECT_GT(second->GetNode().Position().x, 4) << "the other train drives on";
}

TEST_F(PropFixture, ATrainSavedRunningStartsANewRunOneSecondAfterLoading) {
    Item* train = MakeItem("Train", {-1, 1, 0}, 3, "Train", "Layer3", {2, 1});
    // Set before the controller is added, so the controller finds the flag at its start as it
    // would in a loaded room.
    train->IsMoveTrain = true;
    auto* controller = train->GetNode().AddComponent<TrainController>();
    Run(0.9f);
    EXPECT_FALSE(controller->IsRunning());
    Run(0.2f);
    EXPECT_TRUE(controller->IsRunning());
    // The train began at -1 and has driven for about a tenth of a second, far too short to cover
    // the four units to 3. Being past 3 shows that it was moved first.
    EXPECT_GT(train->GetNode().Position().x, 3) << "put at its origin x first, then off to the end";
}

TEST_F(PropFixture, ACabinSeatsTheDollInTheTrain) {
    Item* train = MakeItem("Train", {0, 1, 0}, 3, "Train", "Layer3", {3, 1});
    auto* trainController = train->GetNode().AddComponent<TrainController>();
    engine::Node* cabinNode = world->CreateNode("Cabin", &train->GetNode());
    cabinNode->SetTag("Cabin");
    engine::Node* seat = world->CreateNode("Seat", cabinNode);
    seat->SetLocalPosition({0.7f, 0.4f, 0});
    auto* cabin = cabinNode->AddComponent<CabinController>();
    cabin->SetParts(trainController, seat);
    Item* doll = MakeRider("Doll", {2, 2, -1});
    UseAsRoomItems({train, doll});
    cabin->SetDataDoll(*doll);
    // The seat's offset adds to the train's place, as the cabin has none of its own: (0 + 0.7, 1 +
    // 0.4) gives (0.7, 1.4).
    EXPECT_NEAR(doll->GetNode().Position().x, 0.7f, 1e-5);
    EXPECT_NEAR(doll->GetNode().Position().y, 1.4f, 1e-5);
    EXPECT_FLOAT_EQ(doll->GetNode().Position().z, -1) << "z kept";
    // The train is first in the room's item list, so its index is 0; changing the order given to
    // UseAsRoomItems changes this number.
    EXPECT_EQ(doll->IdParent, 0);
    EXPECT_EQ(doll->IndexLayer, 115);
    // The doll hangs on the train's node, not on the cabin or the seat, and so travels with the
    // train.
    EXPECT_EQ(doll->GetNode().Parent(), &train->GetNode());
}

TEST_F(PropFixture, StageStarsAreMadeOnceAndStayWhileADollIsOnTheStage) {
    // The stars come from a real prefab, so the content folder has to be set before the stage
    // first shows them.
    engine::Resources::SetContentRoot(std::string(PLAYHOUSE_FIXTURES_DIR) + "/../../content");
    Item* stageItem = MakeItem("Stage", {0, 1, 0}, 3, "Stage", "Layer3", {4, 1});
    auto* stage = stageItem->GetNode().AddComponent<StageController>();
    stage->particalStar = engine::TemplateRef("Prefabs/Effects/Stars");
    EXPECT_FALSE(StageController::AnyStageHasDoll());
    stage->DisplayStar(true);
    ASSERT_NE(stage->Stars(), nullptr);
    engine::ParticleSystem* stars = stage->Stars();
    EXPECT_TRUE(stars->IsEmitting());
    stage->DisplayStar(true);
    EXPECT_EQ(stage->Stars(), stars) << "made once";

    Item* doll = MakeRider("Doll", {0, 1.5f, 0});
    // The list is filled directly, which is enough for the stage: it counts as having a doll by
    // its list, not by a touch.
    stageItem->ListChild().emplace_back(doll);
    EXPECT_TRUE(stage->IsHasDoll());
    EXPECT_TRUE(StageController::AnyStageHasDoll());
    stage->DisplayStar(false);
    EXPECT_TRUE(stars->IsEmitting()) << "a doll is still on the stage";
    stageItem->ListChild().clear();
    // The same call as before now works, because the list has been emptied first.
    stage->DisplayStar(false);
    EXPECT_FALSE(stars->IsEmitting());
    // The system was stopped, not destroyed, so the pointer taken earlier is still good to check.
    stage->DisplayStar(true);
    EXPECT_TRUE(stars->IsEmitting()) << "lit again for the next doll";
}

TEST_F(PropFixture, ACageDoorOpensAndClosesThroughItsAnimator) {
    Item* cageItem = MakeItem("Cage", {0, 1, 0}, 3, "Cage", "Layer3", {2, 2});
    // A known layer for the cage, from which the door's is worked out: 50 + 10 = 60.
    cageItem->IndexLayer = 50;
    engine::Node* doorNode = world->CreateNode("Door", &cageItem->GetNode());
    auto* anim = doorNode->AddComponent<engine::Animator>();
    anim->SetController(DoorStates());
    auto* doorSprite = doorNode->AddComponent<engine::SpriteRenderer>();
    auto* door = doorNode->AddComponent<DoorController>();
    // The last part is left null, and opening and closing must work without it.
    door->SetParts(anim, doorSprite, nullptr);
    auto* cage = cageItem->GetNode().AddComponent<CageController>();
    cage->SetDoor(door);
    cage->OpenDoor();
    EXPECT_TRUE(anim->GetBool("IsOpen"));
    EXPECT_EQ(anim->CurrentStateName(), "Door");
    EXPECT_EQ(doorSprite->SortingOrder(), 60) << "in front of the cage and what sits in it";
    cage->CloseDoor();
    EXPECT_FALSE(anim->GetBool("IsOpen"));
    EXPECT_EQ(anim->CurrentStateName(), "CloseDoor");
}

// Seating a doll does several things in one call: it places the doll, takes its body out of
// physics, and starts both the horse and the carousel.
TEST_F(PropFixture, AHorseSeatsItsRiderAndRocksWithTheCarouselUntilStopped) {
    Item* horse = MakeItem("Horse", {1, 2, 0}, 3, "Hourse", "Layer3", {2, 2});
    auto* horseAnim = horse->GetNode().AddComponent<engine::Animator>();
    // Both animators begin switched off, so nothing moves before a rider is seated.
    horseAnim->SetEnabled(false);
    auto* controller = horse->GetNode().AddComponent<HourseController>();
    controller->SetAnimator(horseAnim);
    engine::Node* carouselNode = world->CreateNode("Carousel");
    auto* carouselAnim = carouselNode->AddComponent<engine::Animator>();
    carouselAnim->SetEnabled(false);
    // The horse is never given this carousel; it has to find it by itself.
    auto* carousel = carouselNode->AddComponent<GoRoundManager>();
    carousel->SetAnimator(carouselAnim);
    Item* doll = MakeRider("Doll", {0, 0, 0});
    // The body and the manager's flag are set to the opposite of what seating should leave, so the
    // checks below prove that the call changed them.
    doll->Body()->SetIsKinematic(false);
    manager->IsDinamic = true;

    controller->UpdateStatusHouse(doll->Body(), *doll, true);
    EXPECT_FALSE(manager->IsDinamic);
    EXPECT_TRUE(doll->Body()->IsKinematic());
    // The saddle lies 0.3 right of the horse and 0.6 below it: from (1, 2) that gives (1.3, 1.4).
    EXPECT_NEAR(doll->GetNode().Position().x, 1.3f, 1e-5);
    EXPECT_NEAR(doll->GetNode().Position().y, 1.4f, 1e-5);
    EXPECT_FLOAT_EQ(doll->GetNode().Position().z, -1);
    EXPECT_TRUE(controller->IsRiding());
    EXPECT_TRUE(carousel->IsTurning());

    // One call must stop both the horse and the carousel.
    controller->ActiveAnim(false);
    EXPECT_FALSE(controller->IsRiding());
    EXPECT_FALSE(carousel->IsTurning());
}

// A horse standing on a carousel seats its rider on its own saddle, wherever the carousel is.
TEST_F(PropFixture, AHorseOnACarouselSeatsItsRiderOnItsOwnSaddle) {
    Item* carousel = MakeItem("Carousel", {-2, 3, 0}, 3, "GoRound", "Layer3", {3, 3});
    Item* horse = MakeItem("Horse", {-2, 2.5f, 0}, 2, "Hourse", "Layer3", {1, 1});
    // Keeps the horse where it stands in the world, so its local position becomes an offset from
    // the carousel.
    horse->GetNode().SetParent(carousel->NodePtr(), true);
    auto* controller = horse->GetNode().AddComponent<HourseController>();
    Item* doll = MakeRider("Doll", {0, 0, 0});

    controller->UpdateStatusHouse(doll->Body(), *doll, true);
    EXPECT_NEAR(doll->GetNode().Position().x, -2 + 0.3f, 1e-5);
    // Worked out from the horse's world place, 2.5 - 0.6 = 1.9. Measuring from the carousel's y of
    // 3 would give 2.4 and fail.
    EXPECT_NEAR(doll->GetNode().Position().y, 2.5f - 0.6f, 1e-5);
}
