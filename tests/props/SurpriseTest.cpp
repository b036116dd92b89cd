// Surprise boxes and growing things: chests and their wands, the egg, gifts, the bubble
// machine, balloons, the tree and its watering cans, the potion and the cauldron.
#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/UserData.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SkeletonData.h"
#include "engine/store/Settings.h"
#include "props/BallonController.h"
#include "props/BubbleController.h"
#include "props/ChestController.h"
#include "props/EggController.h"
#include "props/GiftController.h"
#include "props/LitController.h"
#include "props/PoisonController.h"
#include "props/PropFixture.h"
#include "props/PropUnlock.h"
#include "props/TreeController.h"
#include "props/WandController.h"
#include "props/Watering.h"
#include "props/WateringAds.h"
#include "room/Room.h"
#include "services/EventRecorder.h"
#include "support/LogCapture.h"
#include "ui/ToastService.h"

namespace {

// Counts entries whose name matches exactly. Tests compare the result with fixed totals and
// subtract no starting count, so each test depends on beginning with no such events in the log.
int Logged(const std::string& name) {
    int n = 0;
    for (const auto& e : services::EventRecorder::Analytics().Log().Entries())
        if (e.Name == name) ++n;
    return n;
}

// The default of 0 means that a key never written and a key stored as 0 look the same, and both
// read as locked or closed here.
int Stored(const std::string& key) { return engine::Settings::Instance().GetInt(key, 0); }

// A room open in the games manager (for the reveal and the room index), analytics on, and
// the rewarded ad answered by the test: `ad` holds the pending answer.
class SurpriseTest : public PropFixture {
protected:
    void SetUp() override {
        PropFixture::SetUp();
        room = world->CreateNode("Room")->AddComponent<Room>();
        manager->CurrentRoom = room;
        StartAnalytics();
        ToastService::Instance();  // no canvas: a toast is logged and dropped
        // The hook only keeps the callback and answers nothing, so the prop stays in its waiting
        // state until the test calls Answer. It captures this, which ties it to the life of the
        // fixture.
        PropUnlock::ShowUnlockItem.Set([this](PropUnlock::Done done) { ad = std::move(done); });
    }
    // The hook is static and outlives the test, so it must be cleared before the fixture it points
    // to goes away.
    void TearDown() override {
        PropUnlock::ShowUnlockItem.Clear();
        PropFixture::TearDown();
    }
    // The callback is moved out and the member emptied before the call. A moved-from object is not
    // sure to be empty, and later checks read ad to see whether another request came in; one made
    // during the call is kept too. A failed ASSERT leaves only this helper, not the test.
    void Answer(bool watched) {
        ASSERT_TRUE(ad) << "no ad was asked for";
        auto done = std::move(ad);
        ad = nullptr;
        done(watched);
    }
    // Calls the item alone, which suits props that are items themselves, such as the chest. Props
    // that sit beside an item as a second component need Press.
    void Tap(Item& item) {
        const auto at = PointerAt(item.GetNode().Position());
        item.OnPointerDown(at);
        item.OnPointerUp(at);
    }
    // A press on a companion's item: the item and every pointer handler of its node hear it.
    template <class C> void Press(C& prop, bool release = true) {
        const auto at = PointerAt(prop.GetNode().Position());
        // The handlers are collected again for the release, so a press that adds or removes
        // components does not leave stale pointers behind. The position is taken once, so both
        // halves happen at the same point.
        for (auto* h : Handlers(prop.GetNode())) h->OnPointerDown(at);
        if (!release) return;
        for (auto* h : Handlers(prop.GetNode())) h->OnPointerUp(at);
    }
    // The pointer interface is separate from the component base class, hence the dynamic_cast.
    // Handlers come back in component order, and the node keeps owning them.
    static std::vector<engine::IPointerHandler*> Handlers(engine::Node& node) {
        std::vector<engine::IPointerHandler*> out;
        for (auto& c : node.Components())
            if (auto* h = dynamic_cast<engine::IPointerHandler*>(c.get())) out.push_back(h);
        return out;
    }

    Room* room = nullptr;
    // Empty while no ad is pending, so it also serves as the check that a prop did not ask for
    // one.
    PropUnlock::Done ad;
};

// ------------------------------------------------------------------ chests and wands

struct ChestCase {
    const char* name;
    int chest;
    bool watched;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures in place of its
// raw bytes.
void PrintTo(const ChestCase& c, std::ostream* os) { *os << c.name; }

class ChestUnlockTest : public SurpriseTest, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(ChestUnlockTest, AWatchedAdOpensThatChestAloneAndAFailedOneLeavesItLocked) {
    const ChestCase c = GetParam();
    // Picks the chest that is not under test: 4 when testing 3, and 3 when testing 4. Its wand and
    // its stored key must not change in any case.
    const int other = c.chest == 3 ? 4 : 3;
    auto* chest = MakeItem<ChestController>("Chest", {0, 0, 0}, 3);
    chest->_idChest = c.chest;
    auto* ownWand = MakeItem<WandController>("OwnWand", {1, 0, 0}, 0);
    ownWand->_idChest = c.chest;
    auto* otherWand = MakeItem<WandController>("OtherWand", {2, 0, 0}, 0);
    otherWand->_idChest = other;
    // The ids are assigned before this first tick, so the wands already know their chest when they
    // start and decide whether to hide.
    world->Tick(1.0f / 60);
    EXPECT_FALSE(ownWand->IsShown()) << "a wand waits for its chest";
    EXPECT_FALSE(otherWand->IsShown());

    LogCapture log;
    Tap(*chest);
    Answer(c.watched);
    // The extra 0.1 s carries the run past the end of the opening, so the checks see the settled
    // state.
    Run(ChestController::OPEN_SECONDS + 0.1f);
    const std::string event = std::string("Click_Chest_") + std::to_string(c.chest);
    // The stored flag, the unlock count and the logged event must move together: all 1 after a
    // watched ad, all 0 after a failed one. Only the failure shows the toast.
    EXPECT_EQ(Stored(ChestController::KeyOf(c.chest)), c.watched ? 1 : 0);
    EXPECT_EQ(Stored(ChestController::KeyOf(other)), 0) << "the other chest stays locked";
    EXPECT_EQ(UserData::CountItemUnLock(), c.watched ? 1 : 0);
    EXPECT_EQ(Logged(event), c.watched ? 1 : 0);
    EXPECT_EQ(log.Count("toast \"No Ads Available!\""), c.watched ? 0 : 1);
    EXPECT_EQ(ownWand->IsShown(), c.watched) << "the reveal shows this chest's wand";
    EXPECT_FALSE(otherWand->IsShown()) << "and never another chest's";
    EXPECT_EQ(chest->IsOpen(), c.watched);
}

// The lambda turns each case name into part of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Chests, ChestUnlockTest,
                         ::testing::Values(ChestCase{"Chest3Watched", 3, true}, ChestCase{"Chest3Failed", 3, false},
                                           ChestCase{"Chest4Watched", 4, true}, ChestCase{"Chest4Failed", 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SurpriseTest, AfterARestartTheOpenChestsWandShowsAtOnceAndTheClosedOnesStaysHidden) {
    // Writing the setting before the chest and the wands exist stands in for an earlier session in
    // which chest 4 was opened.
    engine::Settings::Instance().SetInt(Configs::OPEN_CHEST_04, 1);
    auto* chest = MakeItem<ChestController>("Chest4", {0, 0, 0}, 3);
    chest->_idChest = 4;
    auto* wand4 = MakeItem<WandController>("Wand4", {1, 0, 0}, 0);
    wand4->_idChest = 4;
    auto* wand3 = MakeItem<WandController>("Wand3", {2, 0, 0}, 0);
    wand3->_idChest = 3;
    world->Tick(1.0f / 60);
    EXPECT_TRUE(wand4->IsShown());
    EXPECT_FALSE(wand3->IsShown());
    // The reveal signal goes to the whole room without naming a chest, so each wand has to check
    // its own chest before it shows itself.
    room->ActiveItem.Emit();  // another reveal (a chest opening again, a cake cut)
    EXPECT_FALSE(wand3->IsShown());

    // The open chest plays its opening on every tap, without asking for an ad.
    Tap(*chest);
    EXPECT_FALSE(ad);
    EXPECT_TRUE(chest->IsOpening());
    Run(ChestController::OPEN_SECONDS + 0.1f);
    EXPECT_FALSE(chest->IsOpening());
    EXPECT_FALSE(wand3->IsShown());
    nlohmann::ordered_json dump;
    chest->DumpState(dump);
    EXPECT_EQ(dump["id"], 4);
    EXPECT_EQ(dump["open"], true);
    EXPECT_EQ(dump["locked"], false);
    EXPECT_EQ(dump["opening"], false);
}

TEST_F(SurpriseTest, AChestIsNeverDragged) {
    auto* chest = MakeItem<ChestController>("Chest", {0, 0, 0}, 3);
    world->Tick(1.0f / 60);
    chest->OnPointerDown(PointerAt({0, 0, 0}));
    EXPECT_FALSE(chest->CheckDrag());
    // The pointer moves well away from the chest, so any drag that got through would change x from
    // exactly 0.
    chest->OnPointerDrag(PointerAt({2, 1, 0}));
    EXPECT_EQ(chest->GetNode().Position().x, 0);
}

// ------------------------------------------------------------------ the egg

class EggTest : public SurpriseTest {
protected:
    // The step advances through the event at 0.5 s, the end of the clip, and not through the tap
    // itself. That is why each tap is followed by a run of 0.6 s.
    static constexpr const char* CRACK = R"({
        "states": [{"name": "Crack", "clip": {"length": 0.5, "loop": false,
            "curves": [{"path": "", "property": "rotation", "keys": [[0, 0], [0.25, 10], [0.5, 0]]}],
            "events": [{"time": 0.5, "method": "UpdateSpriteEgg"}]}}]})";

    // The step is set before the first tick, because loading is when a saved step is brought into
    // range. A second call replaces egg and broke, while the earlier egg stays in the world.
    EggController* MakeEgg(int step) {
        egg = MakeItem("Egg", {0, 0, 0}, 1);
        egg->IsDrag = false;
        egg->StepEgg = step;
        auto* anim = egg->GetNode().AddComponent<engine::Animator>();
        anim->SetController(std::make_shared<engine::AnimatorController>(
            *engine::AnimatorController::FromJson(nlohmann::ordered_json::parse(CRACK))));
        anim->SetEnabled(false);
        broke = world->CreateNode("Broke", &egg->GetNode());
        broke->SetActive(false);
        auto* controller = egg->GetNode().AddComponent<EggController>();
        controller->SetParts(anim, {}, broke, nullptr);
        return controller;
    }
    Item* egg = nullptr;
    engine::Node* broke = nullptr;
};

TEST_F(EggTest, ThreeFinishedTapsHatchThePetAndTapsDuringACrackDoNothing) {
    EggController* controller = MakeEgg(0);
    world->Tick(1.0f / 60);
    Press(*controller);
    EXPECT_TRUE(controller->IsCracking());
    Press(*controller);  // during the crack
    // Had the second press counted, the step would have gone beyond 1 or the crack would have
    // started over and still be running.
    Run(0.6f);
    EXPECT_EQ(egg->StepEgg, 1) << "a tap during a crack is no tap";
    EXPECT_FALSE(controller->IsCracking());
    Press(*controller);
    Run(0.6f);
    EXPECT_EQ(egg->StepEgg, 2);
    EXPECT_FALSE(egg->IsDrag);
    Press(*controller);
    Run(0.6f);
    EXPECT_EQ(egg->StepEgg, EggController::HATCHING_STEP);
    EXPECT_TRUE(broke->ActiveSelf());
    EXPECT_TRUE(egg->IsDrag) << "the opened egg can be moved";
    Press(*controller);  // from step 3 on, taps do nothing
    EXPECT_FALSE(controller->IsCracking());
    // The crack ended 0.1 s before the previous run did, so the time since then is slightly longer
    // than HATCH_SECONDS and the pet must be out.
    Run(EggController::HATCH_SECONDS);
    EXPECT_EQ(egg->StepEgg, EggController::PET_STEP);
    EXPECT_FALSE(broke->ActiveSelf());
    EXPECT_TRUE(UserData::IsOpenEgg());
    EXPECT_EQ(Logged("Break_egg"), 1);
}

struct SavedEgg {
    int saved, loaded;
};

void PrintTo(const SavedEgg& c, std::ostream* os) { *os << "saved " << c.saved << ", loaded " << c.loaded; }

class SavedEggTest : public EggTest, public ::testing::WithParamInterface<SavedEgg> {};

// An egg saved while hatching has no timer to resume, so it loads as the finished pet with the
// broken shell hidden.
TEST_P(SavedEggTest, ASavedStepComesBackInRangeAndAHatchingEggComesBackHatched) {
    EggController* controller = MakeEgg(GetParam().saved);
    world->Tick(1.0f / 60);
    EXPECT_EQ(egg->StepEgg, GetParam().loaded);
    EXPECT_EQ(egg->IsDrag, GetParam().loaded >= EggController::HATCHING_STEP);
    EXPECT_FALSE(broke->ActiveSelf());
    Press(*controller);
    Run(0.6f);
    // A loaded egg still follows the tap rule: saved 2 loads as 2 and one tap makes it 3, while
    // saved 3 loads as 4 and a tap leaves it there. Saved -3 loads as 0 and goes to 1.
    EXPECT_EQ(egg->StepEgg, GetParam().loaded >= 3 ? GetParam().loaded : GetParam().loaded + 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, SavedEggTest,
                         ::testing::Values(SavedEgg{-3, 0}, SavedEgg{2, 2}, SavedEgg{3, 4}, SavedEgg{4, 4},
                                           SavedEgg{9, 4}));

// Both eggs load at the hatching step and finish at once. They are separate objects, so the memory
// that the first hatch was logged has to live outside the egg.
TEST_F(EggTest, TheFirstHatchEverIsLoggedOnce) {
    MakeEgg(3);
    world->Tick(1.0f / 60);
    EggController* second = MakeEgg(3);
    (void)second;
    world->Tick(1.0f / 60);
    EXPECT_EQ(Logged("Break_egg"), 1);
}

// ------------------------------------------------------------------ gifts

TEST_F(SurpriseTest, AGiftOpensOncePerRoomAndThenADollCanHoldIt) {
    // The room index becomes part of the stored key: room 3 and gift 1 give "click_GiftRoomID3_1".
    // It must be set before the gift starts.
    manager->RoomIndex = 3;
    Item* box = MakeItem<ItemDataController>("Gift", {0, 0, 0}, 1);
    auto* gift = box->GetNode().AddComponent<GiftController>();
    gift->IdGift = 1;
    world->Tick(1.0f / 60);
    EXPECT_EQ(gift->Key(), "click_GiftRoomID3_1");
    Press(*gift);
    EXPECT_TRUE(gift->IsOpened());
    EXPECT_EQ(Stored("click_GiftRoomID3_1"), 1);
    EXPECT_EQ(box->Type, Configs::ITEM_DATA_TYPE::HOLDABLE);
    // The second press falls on an open gift and must not log again.
    Press(*gift);
    EXPECT_EQ(Logged("Open_gift"), 1) << "the first gift ever, once";
    EXPECT_TRUE(UserData::IsOpenGift());

    // The gift with the same id in another room is still closed.
    manager->RoomIndex = 5;
    Item* otherBox = MakeItem<ItemDataController>("Gift5", {0, 0, 0}, 1);
    auto* other = otherBox->GetNode().AddComponent<GiftController>();
    other->IdGift = 1;
    // Runs the new gift past its settling time, so the checks show that it stays closed and does
    // not pick up the state of room 3.
    Run(GiftController::SETTLE_SECONDS + 0.1f);
    EXPECT_FALSE(other->IsOpened());
    EXPECT_EQ(otherBox->Type, Configs::ITEM_DATA_TYPE::ITEM);
    Press(*other);
    EXPECT_TRUE(other->IsOpened());
    // Opening is remembered per room, but the event marks the first gift ever, so the total stays
    // at 1.
    EXPECT_EQ(Logged("Open_gift"), 1);
}

// ------------------------------------------------------------------ ad-unlocked props

TEST_F(SurpriseTest, TheBubbleMachineStaysSilentlyLockedAfterAFailedAdAndBlowsOnceWatched) {
    Item* machine = MakeItem("BubbleMachine", {0, 0, 0}, 2);
    auto* bubbles = machine->GetNode().AddComponent<BubbleController>();
    world->Tick(1.0f / 60);
    LogCapture log;
    Press(*bubbles);
    // A failed ad must leave the machine able to ask again; the next press relies on that, since
    // Answer fails when no request is pending.
    Answer(false);
    EXPECT_TRUE(!BubbleController::IsUnlocked());
    EXPECT_EQ(log.Count("No Ads Available!"), 0) << "a failed ad passes without a word";
    Press(*bubbles);
    Answer(true);
    EXPECT_TRUE(BubbleController::IsUnlocked());
    EXPECT_EQ(Stored(Configs::OPEN_BUBBLE), 1);
    EXPECT_EQ(Logged("Click_Bubble"), 1);
    // Two ads were requested but only one was watched, and only that one adds to the unlock count.
    EXPECT_EQ(UserData::CountItemUnLock(), 1);
    Press(*bubbles);
    EXPECT_FALSE(ad) << "unlocked, it asks for no ad";
}

TEST_F(SurpriseTest, TheLockedWateringCanAsksForAnAdAndIsPickedUpOnlyOnceUnlocked) {
    auto* can = MakeItem<WateringAds>("WateringCan", {0, 0, 0}, 1);
    can->Type = Configs::ITEM_DATA_TYPE::HOLDABLE;
    world->Tick(1.0f / 60);
    LogCapture log;
    // The can is an item itself, so the test calls its handlers directly. This one press has to
    // ask for the ad and refuse the drag at the same time.
    can->OnPointerDown(PointerAt({0, 0, 0}));
    EXPECT_FALSE(can->CheckDrag()) << "locked, it is not picked up";
    Answer(false);
    EXPECT_EQ(log.Count("toast \"No Ads Available!\""), 1);
    EXPECT_FALSE(WateringAds::IsUnlocked());
    can->OnPointerUp(PointerAt({0, 0, 0}));
    can->OnPointerDown(PointerAt({0, 0, 0}));
    Answer(true);
    EXPECT_TRUE(WateringAds::IsUnlocked());
    EXPECT_EQ(Stored(Configs::IS_OPEN_WARTERING), 1);
    EXPECT_EQ(Logged("Click_Watering"), 1);
    // The press that led to the unlock is released first, and a new press shows that the can is
    // now picked up.
    can->OnPointerUp(PointerAt({0, 0, 0}));
    can->OnPointerDown(PointerAt({0, 0, 0}));
    EXPECT_TRUE(can->CheckDrag());
}

// ------------------------------------------------------------------ the tree

TEST_F(SurpriseTest, AWateringCanBlossomsTheTreeOnlyWhileItIsDragged) {
    auto* tree = MakeItem<TreeController>("Tree", {0, 0, 0}, 3, "Tree");
    auto* mesh = world->CreateNode("Mesh", &tree->GetNode())->AddComponent<engine::SkeletonAnimation>();
    // The skeleton holds just a root bone and the two animations the tree plays by name, each half
    // a second long.
    mesh->SetSkeletonData(std::make_shared<engine::SkeletonData>(*engine::SkeletonData::FromJson(nlohmann::ordered_json::parse(R"({
        "bones": [{"name": "root"}], "slots": [],
        "animations": {"flower_grow": {"duration": 0.5}, "flower_idle": {"duration": 0.5}}})"))));
    Item* can = MakeItem<ItemDataController>("Can", {3, 0, 0}, 1);
    can->Type = Configs::ITEM_DATA_TYPE::HOLDABLE;
    auto* watering = can->GetNode().AddComponent<Watering>();
    world->Tick(1.0f / 60);
    auto& treeBox = *tree->GetNode().GetComponent<engine::BoxCollider2D>();
    // The trigger is called by hand with the tree's own collider, so the drag state is the only
    // thing that differs between the two contacts.
    watering->OnTriggerEnter2D(treeBox);
    EXPECT_FALSE(tree->IsBlossoming()) << "a can lying still waters nothing";
    can->OnPointerDown(PointerAt(can->GetNode().Position()));
    ASSERT_TRUE(can->CheckDrag());
    watering->OnTriggerEnter2D(treeBox);
    EXPECT_EQ(mesh->CurrentAnimationName(0), "flower_grow");
    // The extra 0.05 s goes just past the growing time, when the tree must have changed over to
    // its idle blossom animation.
    Run(TreeController::GROW_SECONDS + 0.05f);
    EXPECT_EQ(mesh->CurrentAnimationName(0), "flower_idle");
    EXPECT_TRUE(tree->IsBlossoming());
}

// ------------------------------------------------------------------ balloons

TEST_F(SurpriseTest, ABalloonRisesToTheCeilingAndOneInADollsHandStaysThere) {
    Item* free = MakeItem<ItemDataController>("Ballon", {0, 0, 0}, 1, "Ballon");
    auto* rising = free->GetNode().AddComponent<BallonController>();
    Item* held = MakeItem<ItemDataController>("HeldBallon", {2, 0, 0}, 1, "Ballon");
    // The holding state is set before the controller is added and the first tick runs, the way a
    // loaded room would present it. Otherwise the balloon would start to rise first.
    held->IsDollHolding = true;  // restored into a doll's hand
    held->IdParent = 7;
    auto* inHand = held->GetNode().AddComponent<BallonController>();
    world->Tick(1.0f / 60);
    EXPECT_TRUE(rising->IsRising());
    EXPECT_FALSE(inHand->IsRising());
    EXPECT_TRUE(held->Body()->IsKinematic());
    EXPECT_EQ(held->Body()->GravityScale(), 0);
    const float y = held->GetNode().Position().y;
    Run(0.5f);
    // Exact equality is meant here: a kinematic body without gravity should not move at all in
    // half a second.
    EXPECT_EQ(held->GetNode().Position().y, y) << "a held balloon does not float away";
    EXPECT_GT(free->GetNode().Position().y, 0);

    Item* ceiling = MakeItem("Ceiling", {0, 5, 0}, 3, "Ceiling", "Default", {6, 0.2f}, false);
    // The contact is delivered by hand instead of waiting for the balloon to travel five units.
    // Turning the body kinematic is what ends the rise.
    rising->OnTriggerEnter2D(*ceiling->GetNode().GetComponent<engine::BoxCollider2D>());
    EXPECT_TRUE(free->Body()->IsKinematic());
    EXPECT_FALSE(rising->IsRising());
}

// ------------------------------------------------------------------ potion and cauldron

TEST_F(SurpriseTest, EveryPourMakesTheCauldronBubbleAndItsCopiesGoOnceTheyHavePlayed) {
    Item* pot = MakeItem("Cauldron", {0, 0, 0}, 3, "Lit");
    auto* cauldron = pot->GetNode().AddComponent<LitController>();
    cauldron->SetEffects("Prefabs/Effects/Puff", "Prefabs/Effects/Puff");
    Item* bottle = MakeItem<ItemDataController>("Potion", {0, 2, 0}, 1, "Poison");
    auto* potion = bottle->GetNode().AddComponent<PoisonController>();
    world->Tick(1.0f / 60);
    const auto& lit = *pot->GetNode().GetComponent<engine::BoxCollider2D>();
    // The handler takes a collider that is not const, while lit is a const reference. The collider
    // itself was not declared const, so the cast is well defined.
    for (int i = 0; i < 5; ++i) potion->OnTriggerEnter2D(const_cast<engine::BoxCollider2D&>(lit));
    EXPECT_EQ(cauldron->LiveEffects(), 10) << "a bubble and a smoke per pour";
    // Each pour logs one event but makes two effects, hence 5 here against 10 live copies.
    EXPECT_EQ(Logged("Poiton_make"), 5);
    // The last particle can be born at 0.5 s and live 0.4 s, so all copies are done by 0.9 s and
    // one second is enough.
    Run(1.0f);  // one cycle (0.5 s) and the longest life (0.4 s)
    EXPECT_EQ(cauldron->LiveEffects(), 0);
    EXPECT_EQ(pot->GetNode().ChildCount(), 0u) << "nothing is left behind";

    // Contacts that arise while a room is being put together are not pours by the player, so the
    // potion has to ignore them.
    manager->IsLoading = true;
    potion->OnTriggerEnter2D(const_cast<engine::BoxCollider2D&>(lit));
    EXPECT_EQ(cauldron->LiveEffects(), 0) << "not while the room is loading";
}

}  // namespace
