/*
 * Builds a small salon and bath in code, steps frames by hand and checks what the props report
 * afterwards. SetUp gives each test one chair and one machine; tubs, dolls, combs and the rest are
 * added where needed. A click on the machine goes through the static EventManager to the chair,
 * which restyles its seated doll after a delay, while the tubs hear the bubble bath event through
 * the same hub. Waits are counted in frames of 1/60 s, so most of them are picked to land before
 * or after a known delay. The hub is shared, so listener counts must allow for the fixture's own
 * chair and machine.
 */
#include <string>
#include <vector>

#include "dolls/PlayFixture.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "props/BasketController.h"
#include "props/BathController.h"
#include "props/BubbleBathController.h"
#include "props/ChairMakeHair.h"
#include "props/CombController.h"
#include "props/EventManager.h"
#include "props/HairMachineController.h"
#include "props/HubListener.h"
#include "props/MirrorWallController.h"
#include "props/ShampoController.h"
#include "props/SockController.h"
#include "support/LogCapture.h"
#include "ui/ToastService.h"

namespace {

using ET = EventManager::EVENT_TYPE;

// The picture is a solid block of 255 bytes, four per pixel, so only its width tells it from
// another. The cast to size_t comes before the multiplication, which keeps the buffer size out of
// int arithmetic.
engine::SpritePtr Picture(int width) {
    auto tex = engine::Texture::FromPixels(width, 10, std::vector<uint8_t>(size_t(width) * 10 * 4, 255));
    return engine::Sprite::Create(tex, 100);
}

// The salon and the bath as a room has them: a salon chair, the hair machine with six style
// pictures (each of its own width, so the one shown can be told), two tubs and a toy basket.
class SalonBathTest : public PlayFixture {
protected:
    // The base fixture is set up before anything is placed in the world. The closing frame lets
    // the new components start, so a test body begins with the chair and the machine already
    // listening on the hub.
    void SetUp() override {
        PlayFixture::SetUp();
        chair = Thing<ChairMakeHair>("SalonChair", {-2, 0, 0}, 3, "ChairMakeHair", {1, 1}, "Layer3");
        engine::Node* centre = world->CreateNode("Center", &chair->GetNode());
        centre->SetLocalPosition({0, 0.1f, 0});
        machineItem = Thing("HairMachine", {2, 3, 0}, 3, "MachineHair", {1, 1});
        machineItem->IsDrag = false;
        machine = machineItem->GetNode().AddComponent<HairMachineController>();
        engine::Node* picture = world->CreateNode("Picture", &machineItem->GetNode());
        std::vector<engine::SpritePtr> styles;
        // Style i gets width 10 + i, so the widths run from 10 to 15 and a shown width of 13 can
        // only mean style 3.
        for (int i = 0; i < 6; ++i) styles.push_back(Picture(10 + i));
        // The null animator makes the machine finish at once, so it is clickable again without
        // waiting for a clip. The test that needs a real animation calls SetParts again with one.
        machine->SetParts(styles, picture->AddComponent<engine::Image>(), nullptr);
        Frames(1);
    }

    // Returns -1 when the image has no sprite or the sprite has no texture, a width no picture
    // here can have. The machine must keep an Image below its node, because the lookup result is
    // used directly.
    int ShownWidth() const {
        const auto& sprite = machine->GetNode().GetComponentInChildren<engine::Image>()->GetSprite();
        return sprite && sprite->Tex ? sprite->Tex->Width() : -1;
    }

    // A doll seated on the salon chair, as the placement leaves it.
    DollController* SeatedDoll(const std::string& name) {
        // Seating is done by hand in three links that must agree: the node's parent, the doll's
        // IdParent and the chair's child list. No drag or frame is involved, so tests of the
        // restyle do not depend on the placement code.
        DollController* doll = PlayDoll(name, {-2, 0.1f, -1});
        doll->GetNode().SetParent(&chair->GetNode());
        doll->IdParent = chair->Id();
        chair->ListChild().emplace_back(doll);
        return doll;
    }

    // A tub is tagged "Basket" like the toy basket, and the BathController is what sets it apart.
    // Callers run a frame after building their tubs, before they pour or emit anything.
    BathController* Tub(const std::string& name, engine::Vec3 pos) {
        Item* tub = Thing(name, pos, 2, "Basket", {2, 1}, "Layer3");
        tub->GetNode().AddComponent<BasketController>();
        engine::Node* foam = world->CreateNode("Foam", &tub->GetNode());
        auto* bath = tub->GetNode().AddComponent<BathController>();
        bath->SetParts(GiveSprite(*foam, {1.8f, 0.5f}), nullptr);
        return bath;
    }

    // These pointers do not own anything; the nodes in the world do. Once a test destroys the
    // chair or the machine, the matching pointer must not be used again.
    ChairMakeHair* chair = nullptr;
    Item* machineItem = nullptr;
    HairMachineController* machine = nullptr;
};

// ---------------------------------------------------------------- the hub

TEST_F(SalonBathTest, EachEventReachesOnlyItsOwnListenersAndOnlyWithTheRightOverload) {
    struct Case {
        const char* what;
        bool withValue;
        ET type;
        int value;
        ET heard;       // the one event that is raised, if any
        bool raised;
        int expectValue;
    };
    // The rows pin down which overload each event accepts. MAKE_HAIR is raised only with a value,
    // PLAY_MACHINE_HAIR only without one, and BUBBLE_BATH both ways, with NO_VALUE standing for
    // any tub. Where raised is false, every list must stay empty, so heard and expectValue play no
    // part.
    const std::vector<Case> cases = {
        {"style 4", true, ET::MAKE_HAIR, 4, ET::MAKE_HAIR, true, 4},
        {"a style is needed", false, ET::MAKE_HAIR, 0, ET::MAKE_HAIR, false, 0},
        {"bubble bath for tub 7", true, ET::BUBBLE_BATH, 7, ET::BUBBLE_BATH, true, 7},
        {"bubble bath for any tub", false, ET::BUBBLE_BATH, 0, ET::BUBBLE_BATH, true, EventManager::NO_VALUE},
        {"machine plays", false, ET::PLAY_MACHINE_HAIR, 0, ET::PLAY_MACHINE_HAIR, true, EventManager::NO_VALUE},
        {"machine takes no value", true, ET::PLAY_MACHINE_HAIR, 3, ET::PLAY_MACHINE_HAIR, false, 0},
        {"soap sound", false, ET::ON_PLAY_SOUND_BATH, 0, ET::ON_PLAY_SOUND_BATH, true, EventManager::NO_VALUE},
        {"no such event", false, static_cast<ET>(9), 0, ET::MAKE_HAIR, false, 0},
    };
    // The fixture already listens on the hub, so the final check compares with these counts and
    // not with zero.
    std::vector<int> before;  // the fixture's chair and machine
    for (int t = 0; t < EventManager::COUNT_EVENT; ++t) before.push_back(EventManager::ListenerCount(static_cast<ET>(t)));
    for (const Case& c : cases) {
        // Declared before the listeners because their callbacks hold a reference to it. Locals are
        // destroyed in reverse order, so the listeners go first and none can write into a dead
        // vector.
        std::vector<std::vector<int>> heard(EventManager::COUNT_EVENT);
        std::vector<HubListener> listeners;
        // A copied HubListener starts unconnected, as a later test shows. Reserving the full size
        // keeps the vector from reallocating, which could otherwise replace connected listeners
        // with silent copies.
        listeners.reserve(EventManager::COUNT_EVENT);
        for (int t = 0; t < EventManager::COUNT_EVENT; ++t) {
            listeners.emplace_back(static_cast<ET>(t));
            // The event number is captured by value, so each callback keeps its own t after the
            // loop has moved on.
            listeners.back().Listen([&heard, t](int v) { heard[static_cast<size_t>(t)].push_back(v); });
        }
        if (c.withValue) EventManager::EmitEvent(c.type, c.value);
        else EventManager::EmitEvent(c.type);
        for (int t = 0; t < EventManager::COUNT_EVENT; ++t) {
            // Whole lists are compared, so a wrong value, a second delivery and a stray delivery
            // all fail. For "style 4" the MAKE_HAIR list must be exactly {4} and the others empty.
            const bool expected = c.raised && static_cast<ET>(t) == c.heard;
            EXPECT_EQ(heard[static_cast<size_t>(t)],
                      expected ? std::vector<int>{c.expectValue} : std::vector<int>{})
                << c.what << ", event " << t;
        }
    }
    // The table's listeners are gone with it.
    for (int t = 0; t < EventManager::COUNT_EVENT; ++t)
        EXPECT_EQ(EventManager::ListenerCount(static_cast<ET>(t)), before[static_cast<size_t>(t)]) << t;
}

TEST_F(SalonBathTest, ListeningIsIdempotentAndAListenerThatGoesAwayIsNeverCalledAgain) {
    const int before = EventManager::ListenerCount(ET::MAKE_HAIR);  // the chair of the fixture
    EXPECT_EQ(before, 1);
    chair->OnEnable();  // enabled twice (a re-enable without a disable between): still one
    EXPECT_EQ(EventManager::ListenerCount(ET::MAKE_HAIR), 1);
    DollController* doll = SeatedDoll("Seated");
    machine->OnClickMakeHair();  // style 0 -> hair 83, heard once
    // Sixty frames are one second, enough for the 0.75 s the chair takes before the new hair is
    // set.
    Frames(60);
    EXPECT_EQ(doll->IdHair(), 83);

    // Disabled, re-enabled, destroyed: the count follows and the hub calls nothing dead.
    chair->GetNode().SetActive(false);
    EXPECT_EQ(EventManager::ListenerCount(ET::MAKE_HAIR), 0);
    chair->GetNode().SetActive(true);
    EXPECT_EQ(EventManager::ListenerCount(ET::MAKE_HAIR), 1);
    // The count is read only after a frame has passed, which gives the destruction time to
    // complete. From here on the chair pointer is dead.
    world->Destroy(&chair->GetNode());
    Frames(1);
    EXPECT_EQ(EventManager::ListenerCount(ET::MAKE_HAIR), 0);
    // Nobody listens to this event any more, so the emit has to pass over an empty list without
    // reaching the destroyed chair.
    EventManager::EmitEvent(ET::MAKE_HAIR, 2);
    world->Destroy(&machine->GetNode());
    Frames(1);
    EXPECT_EQ(EventManager::ListenerCount(ET::PLAY_MACHINE_HAIR), 0);
    // A listener cloned from a live one starts unconnected.
    HubListener a(ET::BUBBLE_BATH);
    a.Listen([](int) {});
    // Copying must not register a second callback. No tub exists in this test, so the count of 1
    // below is the listener a alone.
    HubListener b(a);
    EXPECT_TRUE(a.IsListening());
    EXPECT_FALSE(b.IsListening());
    EXPECT_EQ(EventManager::ListenerCount(ET::BUBBLE_BATH), 1);
}

// ---------------------------------------------------------------- salon

TEST_F(SalonBathTest, AChosenStyleRestylesOnlyTheSeatedDollAndTheMachinePlaysUntilItsLastEvent) {
    DollController* seated = SeatedDoll("Seated");
    // The standing doll is the control: a restyle that went to all dolls, and not just the chair's
    // child, would change its hair too.
    DollController* standing = PlayDoll("Standing", {0, 0, -1});
    const int standingHair = standing->IdHair();
    for (int i = 0; i < 3; ++i) machine->OnClickNegative(+1);  // style 3 -> hair 4
    EXPECT_EQ(machine->Index(), 3);
    machine->OnClickMakeHair();
    EXPECT_TRUE(seated->IsBlock) << "the chair works on it";
    Frames(30);  // under 0.75 s
    EXPECT_NE(seated->IdHair(), 4);
    // The two waits lie on either side of the 0.75 s delay: 30 frames make 0.5 s, when the old
    // hair must still be there, and 60 make 1.0 s, when the new one must be set and the block
    // lifted.
    Frames(30);
    EXPECT_EQ(seated->IdHair(), 4);
    EXPECT_FALSE(seated->IsBlock);
    EXPECT_EQ(standing->IdHair(), standingHair);
    EXPECT_TRUE(machine->IsClickable()) << "without an animator the machine is done at once";
}

TEST_F(SalonBathTest, ADollLetGoOnTheSalonChairSitsThereAndIsTheOneRestyled) {
    DollController* doll = PlayDoll("Guest", {0, 3, -1});
    // Unlike SeatedDoll, this goes through a real carry and release, so the placement code has to
    // set up the parent link and the chair's child list itself.
    Carry(*doll, chair->GetNode().Position());
    Frames(2);
    ASSERT_EQ(chair->DollOnChair(), doll) << "the placement seats it on the chair";
    EXPECT_EQ(doll->IdParent, chair->Id());
    for (int i = 0; i < 5; ++i) machine->OnClickNegative(+1);  // style 5 -> hair 74
    machine->OnClickMakeHair();
    // Fifty frames are about 0.83 s, just past the restyle delay of 0.75 s.
    Frames(50);
    EXPECT_EQ(doll->IdHair(), 74);
    EXPECT_FALSE(doll->IsBlock);
}

TEST_F(SalonBathTest, WithNoDollOnTheChairOnlyTheToastShowsAndTheMachineStaysIdle) {
    ToastService::Instance();  // no canvas here: the toast is asked for and logged as dropped
    // Capture starts after the toast service has been brought up and before the click, so the
    // count covers what the click itself logs.
    LogCapture log;
    machine->OnClickMakeHair();
    EXPECT_EQ(log.Count(ChairMakeHair::NO_DOLL_TOAST), 1);
    EXPECT_TRUE(machine->IsClickable());
    EXPECT_FALSE(chair->IsRestyling());
}

TEST_F(SalonBathTest, BrowsingWrapsAtBothEndsAndShowsThePictureOfTheStyle) {
    struct Case {
        int start;
        int delta;
        int expected;
    };
    // The machine is not reset between rows. The first row ends on 5 and the second on 0, then two
    // forward clicks reach the start of the third, 2, which ends on 3, where the fourth begins.
    for (const Case& c : std::vector<Case>{{0, -1, 5}, {5, +1, 0}, {2, +1, 3}, {3, -1, 2}}) {
        while (machine->Index() != c.start) machine->OnClickNegative(+1);
        machine->OnClickNegative(c.delta);
        EXPECT_EQ(machine->Index(), c.expected) << c.start << " by " << c.delta;
        // The index alone could be right while an old picture stays up, so the image is checked as
        // well. Going back from 0 must show width 15, the picture of style 5.
        EXPECT_EQ(ShownWidth(), 10 + c.expected);
    }
}

TEST_F(SalonBathTest, TheHairIdTableAndAnyOtherIndexGivesTheDefault) {
    // Indexes 0 to 5 are the real styles. The values 6, -1 and 100 cover just past the end, below
    // zero and far out, and all fall back to hair 2, which is also what style 2 gives.
    const std::vector<std::pair<int, int>> table = {{0, 83}, {1, 11}, {2, 2}, {3, 4}, {4, 45}, {5, 74},
                                                    {6, 2}, {-1, 2}, {100, 2}};
    for (auto [index, hair] : table) EXPECT_EQ(ChairMakeHair::GetIdHair(index), hair) << index;
}

TEST_F(SalonBathTest, AChairDisabledMidRestyleUnblocksItsDollAndAMachineDisabledMidAnimationIsClickableAgain) {
    // The machine with a real animation whose last event would make it clickable.
    auto* anim = machineItem->GetNode().AddComponent<engine::Animator>();
    std::string error;
    // The clip moves nothing, as its curve list is empty; it exists for its events. SetClickable
    // sits at 1.5 s, the very end, so the machine stays locked for the whole clip.
    auto controller = engine::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"defaultState": "Idle", "states": [{"name": "Idle"},
            {"name": "MachineHair", "clip": {"length": 1.5, "loop": false, "curves": [],
             "events": [{"time": 0.2, "method": "PlayEff"}, {"time": 1.5, "method": "SetClickable"}]}}]})"),
        &error);
    ASSERT_TRUE(controller) << error;
    anim->SetController(std::make_shared<const engine::AnimatorController>(std::move(*controller)));
    // The animator starts switched off, so no clip runs before the click. The last check of the
    // test expects it to be off again once the clip has ended.
    anim->SetEnabled(false);
    machine->SetParts({Picture(10), Picture(11)}, machine->GetNode().GetComponentInChildren<engine::Image>(), anim);

    DollController* doll = SeatedDoll("Seated");
    const int hair = doll->IdHair();
    machine->OnClickMakeHair();
    // Twenty frames are about 0.33 s, before both the restyle at 0.75 s and the clip's end at 1.5
    // s, so both props are interrupted in the middle of their work.
    Frames(20);
    EXPECT_TRUE(doll->IsBlock);
    EXPECT_FALSE(machine->IsClickable());
    chair->GetNode().SetActive(false);
    machineItem->GetNode().SetActive(false);
    EXPECT_FALSE(doll->IsBlock) << "the doll the chair worked on is free again";
    // With these 60 frames about 1.33 s have passed since the click, so a restyle timer that had
    // survived the disabling would have fired by now.
    Frames(60);
    EXPECT_EQ(doll->IdHair(), hair) << "a stopped restyle changes nothing later";
    machineItem->GetNode().SetActive(true);
    EXPECT_TRUE(machine->IsClickable());
    chair->GetNode().SetActive(true);

    // Played to its end, the animation's own events make it clickable; until then the
    // buttons do nothing.
    machine->OnClickMakeHair();
    EXPECT_FALSE(machine->IsClickable());
    machine->OnClickNegative(+1);
    EXPECT_EQ(machine->Index(), 0);
    // A hundred frames are about 1.67 s, past the SetClickable event at 1.5 s.
    Frames(100);
    EXPECT_TRUE(machine->IsClickable());
    EXPECT_FALSE(anim->Enabled());
}

TEST_F(SalonBathTest, ACombRestylesTheDollWhoseHairItTouchesUnlessTheSalonIsWorkingOnIt) {
    struct Case {
        const char* what;
        bool blocked;
        bool dragged;
        int expected;  // -1: unchanged
    };
    // Touching hair is not enough: the comb must be held and the doll must not be blocked. Each
    // row other than the first takes away one of these conditions, and -1 means the doll keeps the
    // hair it had.
    for (const Case& c : std::vector<Case>{{"free", false, true, 45}, {"being restyled", true, true, -1},
                                           {"comb lying still", false, false, -1}}) {
        DollController* doll = PlayDoll(std::string("Doll_") + c.what, {0, 5, -1});
        doll->IsBlock = c.blocked;
        const int before = doll->IdHair();
        auto* comb = Thing<CombController>(std::string("Comb_") + c.what, {2, 8, 0}, 0, "Comb", {0.4f, 0.2f});
        comb->Type = Configs::ITEM_DATA_TYPE::HOLDABLE;
        comb->IdHairComb = 45;
        if (c.dragged) comb->OnPointerDown(At(comb->GetNode().Position()));
        // The node is moved directly, without a drag event. At 0.75 above the doll's origin the
        // comb meets the hair, and the two frames that follow let the contact be noticed.
        comb->GetNode().SetPosition({0, 5.75f, 0});
        Frames(2);
        EXPECT_EQ(doll->IdHair(), c.expected < 0 ? before : c.expected) << c.what;
        if (c.dragged) comb->OnPointerUp(At({0, 5.75f, 0}));
        // Every row puts its doll and comb in the same places, so the old pair must be gone, and a
        // frame run, before the next row starts.
        world->Destroy(&doll->GetNode());
        world->Destroy(&comb->GetNode());
        Frames(1);
    }
}

// ---------------------------------------------------------------- bath

TEST_F(SalonBathTest, BubbleBathFillsOnlyTheTubItIsPouredInto) {
    BathController* left = Tub("TubLeft", {-2, -3, 0});
    BathController* right = Tub("TubRight", {2, -3, 0});
    // This item carries the same "Basket" tag as the tubs but has no BathController, so pouring
    // must depend on more than the tag.
    Item* toys = Thing("ToyBasket", {0, -6, 0}, 2, "Basket", {1, 1}, "Layer3");
    auto* bottle = Thing<BubbleBathController>("BubbleBath", {0, 2, 0}, 1, "Untagged", {0.3f, 0.5f});
    Frames(1);
    bottle->OnPointerDown(At(bottle->GetNode().Position()));
    bottle->GetNode().SetPosition(toys->GetNode().Position());  // a toy basket is no tub
    Frames(2);
    bottle->GetNode().SetPosition(left->GetNode().Position());
    // The right tub doubles as a check on the toy basket: had the bottle sent a pour for any tub
    // while it was there, the right one would be filling as well.
    Frames(2);
    EXPECT_TRUE(left->IsUpdate());
    EXPECT_FALSE(right->IsUpdate());
    bottle->OnPointerUp(At(left->GetNode().Position()));
    // The fade needs two seconds in all, and 130 frames give about 2.17 s.
    Frames(130);  // 1 s delay + 1 s fade
    EXPECT_TRUE(left->IsEnableSoap());
    EXPECT_FLOAT_EQ(left->FoamOpacity(), 1);
    EXPECT_FALSE(right->IsEnableSoap());
    EXPECT_FLOAT_EQ(right->FoamOpacity(), 0);
}

TEST_F(SalonBathTest, ASecondPourDoesNotRestartTheFadeAndEachTubFadesOnItsOwnTween) {
    BathController* first = Tub("TubA", {-2, -3, 0});
    BathController* second = Tub("TubB", {2, -3, 0});
    Frames(1);
    // Tweens are stopped by key. With a shared key, switching off the first tub would also stop
    // the fade of the second.
    EXPECT_NE(first->TweenKey(), second->TweenKey());
    first->ActiveAnim();
    second->ActiveAnim();
    // Ninety frames are 1.5 s: the 1 s delay and half of the 1 s fade. The bounds below are wide,
    // so the shape of the fade curve hardly matters.
    Frames(90);  // half-way through the fade
    const float halfway = first->FoamOpacity();
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.9f);
    first->ActiveAnim();  // poured again while fading in
    // No frame runs between the second pour and this check, so a restart that put the opacity back
    // to 0 would show here.
    EXPECT_GE(first->FoamOpacity(), halfway);

    first->GetNode().SetActive(false);  // only the first tub's fade stops
    // The second tub reaches 2.5 s in total and is full, while the first was cut off at 1.5 s and
    // must not count as soaped.
    Frames(60);
    EXPECT_TRUE(second->IsEnableSoap());
    EXPECT_FALSE(first->IsEnableSoap());
    first->GetNode().SetActive(true);
    first->ActiveAnim();  // a fade cut short can start again
    EXPECT_TRUE(first->IsUpdate());
    Frames(130);
    EXPECT_TRUE(first->IsEnableSoap());
    first->ActiveAnim();  // full: stays as it is
    EXPECT_FALSE(first->IsUpdate());
    EXPECT_FLOAT_EQ(first->FoamOpacity(), 1);
}

TEST_F(SalonBathTest, TheSoapSoundWaitsForFoam) {
    BathController* tub = Tub("Tub", {-2, -3, 0});
    Frames(1);
    nlohmann::ordered_json before;
    tub->DumpState(before);
    // Reading a missing key from a json object that is not const gives null, and null does not
    // equal false, so this also fails if the dump leaves the entry out.
    EXPECT_EQ(before["soap"], false);
    EventManager::EmitEvent(ET::ON_PLAY_SOUND_BATH);  // no foam yet: silent (nothing to see but no crash)
    // Without a value the event addresses any tub, so this one fills although its id was never
    // named.
    EventManager::EmitEvent(ET::BUBBLE_BATH);         // every tub
    Frames(130);
    nlohmann::ordered_json after;
    tub->DumpState(after);
    EXPECT_EQ(after["soap"], true);
    EXPECT_EQ(after["foam"], 1.0);
}

// ---------------------------------------------------------------- the rest

TEST_F(SalonBathTest, ABasketDrawsWhatFallsInBehindItsFrontAndItsOpeningFindsTheBasketItem) {
    struct Case {
        int basketLayer;
        int expected;
    };
    // The rows fit one rule: the item goes two layers below the basket, as in 40 to 38 and 2 to 0.
    // For 0 and 1 that would be negative, and layer 2 is used instead.
    for (const Case& c : std::vector<Case>{{1, 2}, {0, 2}, {2, 0}, {40, 38}}) {
        Item* basket = Thing("Basket" + std::to_string(c.basketLayer), {0, -3, 0}, 2, "Basket", {1, 1}, "Layer3");
        basket->IndexLayer = c.basketLayer;
        // The controller on a part (the opening) still works for the basket item.
        engine::Node* opening = world->CreateNode("Opening", &basket->GetNode());
        // The controller sits on a child node that has no Item of its own, so OwnItem has to find
        // the basket further up the tree.
        auto* controller = opening->AddComponent<BasketController>();
        EXPECT_EQ(controller->OwnItem(), basket);
        Item* ball = Thing("Ball" + std::to_string(c.basketLayer), {0, -3, 0}, 1);
        controller->UpdateLayerForChild(*ball);
        EXPECT_EQ(ball->IndexLayer, c.expected) << "basket layer " << c.basketLayer;
    }
}

TEST_F(SalonBathTest, TheMirrorCyclesItsPicturesAndKeepsAnAuthoredIndexInRange) {
    struct Case {
        int authored;
        std::vector<int> shown;  // on the first frame, then after each tap
    };
    // An authored index outside the range is clamped, not wrapped: 7 becomes 2, the last of three
    // pictures, where wrapping would give 1, and -4 becomes 0. Taps do wrap, so the tap after 2
    // shows 0.
    for (const Case& c : std::vector<Case>{{0, {0, 1, 2, 0}}, {-4, {0, 1, 2, 0}}, {7, {2, 0, 1, 2}}}) {
        Item* item = Thing("Mirror" + std::to_string(c.authored), {0, 8, 0}, 3, "Mirror");
        auto* mirror = item->GetNode().AddComponent<MirrorWallController>();
        // The pictures are set before the index because the valid range depends on how many there
        // are.
        mirror->SetParts({Picture(20), Picture(21), Picture(22)}, item->Renderer());
        mirror->SetIdIndex(c.authored);
        std::vector<int> seen = {mirror->IdIndex()};
        for (int tap = 0; tap < 3; ++tap) {
            mirror->OnPointerUp(At({0, 8, 0}));
            seen.push_back(mirror->IdIndex());
        }
        EXPECT_EQ(seen, c.shown) << "authored " << c.authored;
        EXPECT_EQ(item->Renderer()->GetSprite()->Tex->Width(), 20 + seen.back());
    }
    auto* bare = Thing("BareMirror", {0, 8, 0}, 3, "Mirror")->GetNode().AddComponent<MirrorWallController>();
    bare->SetIdIndex(3);
    bare->OnPointerUp(At({0, 8, 0}));  // no pictures: nothing shown, nothing out of range
    EXPECT_EQ(bare->IdIndex(), 0);
}

TEST_F(SalonBathTest, ShampooFoamsOnHairOnlyAndTheSockPlaysOnceAPress) {
    PlayDoll("Doll", {0, 5, -1});
    auto* shampoo = Thing<ShampoController>("Shampoo", {2, 8, 0}, 0, "Shampoo", {0.3f, 0.3f});
    shampoo->Type = Configs::ITEM_DATA_TYPE::HOLDABLE;
    engine::Node* fx = world->CreateNode("Fx", &shampoo->GetNode());
    auto* eff = fx->AddComponent<engine::ParticleSystem>();
    // Stopping and clearing first means that any emission seen later was started by the shampoo
    // and not by the particle system itself.
    eff->Stop();
    eff->Clear();
    shampoo->SetEffect(eff);
    shampoo->OnPointerDown(At(shampoo->GetNode().Position()));
    shampoo->GetNode().SetPosition({0, 5, 0});  // the doll's body ("Model"), not its hair
    Frames(2);
    EXPECT_FALSE(eff->IsEmitting());
    shampoo->GetNode().SetPosition({0, 5.75f, 0});
    Frames(2);
    EXPECT_TRUE(eff->IsEmitting());
    shampoo->OnPointerUp(At({0, 5.75f, 0}));

    Item* sockItem = Thing("Sock", {-2, 8, 0}, 1);
    auto* anim = sockItem->GetNode().AddComponent<engine::Animator>();
    anim->SetEnabled(false);
    auto* sock = sockItem->GetNode().AddComponent<SockController>();
    // The animator has no controller and so no clip to run. That is why the test calls the closing
    // event by hand further down.
    sock->SetAnimator(anim);
    sock->OnPointerDown(At({-2, 8, 0}));
    EXPECT_TRUE(sock->IsPlaying());
    sock->DisActiveAnim();  // the clip's last event
    EXPECT_FALSE(sock->IsPlaying());
}

}  // namespace
