/*
 * Carries things onto a doll by pointer and checks what the doll's hands, mouth and hair do with
 * them. In these tests x 0.5 is the right hand, x -0.5 the left, (0, 0.5) the mouth and (0, 0.75)
 * the hair, and the place where a thing is let go decides what happens. A holdable thing over a
 * free hand is first offered, which raises the hand, and is taken on release. The thing and the
 * doll each record the hold, so tests look at both sides.
 */
#include <string>
#include <utility>
#include <vector>

#include "dolls/ItemDataController.h"
#include "dolls/ItemEatable.h"
#include "dolls/ItemHairDying.h"
#include "dolls/LipItem.h"
#include "dolls/PlayFixture.h"
#include "services/EventRecorder.h"

namespace {
using E = Configs::TYPE_EMOTION;
using Ty = Configs::ITEM_DATA_TYPE;

// Searches the whole log, so a caller clears it first to be sure that a match is new.
bool Sent(const std::string& name) {
    for (const auto& e : services::EventRecorder::Analytics().Log().Entries())
        if (e.Name == name) return true;
    return false;
}
engine::SpritePtr Bitten() {
    auto tex = engine::Texture::FromPixels(40, 40, std::vector<uint8_t>(40 * 40 * 4, 200));
    return engine::Sprite::Create(tex, 100);
}
}  // namespace

TEST_F(PlayFixture, ACupOfferedToAFreeHandRaisesItAndTakenOnReleaseIsHeldThere) {
    DollController* doll = PlayDoll("Doll", {0, 0, -1});
    auto* cup = Thing<ItemDataController>("Cup", {-2, 0, 0}, 0, "TeaCup", {0.4f, 0.4f});
    cup->Type = Ty::HOLDABLE;
    engine::Node* room = &cup->GetNode();
    (void)room;

    // Over the right hand and away again: raised, then lowered, nothing busy.
    cup->OnPointerDown(At(cup->GetNode().Position()));
    // The pointer stays down while the cup is moved, and the frames let the doll notice it. The
    // hand goes up here, yet it counts as free until the cup is let go over it.
    cup->GetNode().SetPosition({0.5f, 0, 0});
    Frames(2);
    EXPECT_EQ(doll->CurrentAnimation(), "Lift-R");
    EXPECT_FALSE(doll->IsHoldedRightHand()) << "an offer alone does not fill the hand";
    cup->GetNode().SetPosition({-2.5f, 2, 0});
    Frames(2);
    EXPECT_EQ(doll->CurrentAnimation(), "Lift-R2");
    cup->OnPointerUp(At({-2.5f, 2, 0}));
    EXPECT_FALSE(cup->IsHolding);
    EXPECT_FALSE(doll->IsHoldedRightHand());

    Carry(*cup, {0.5f, 0, 0});
    EXPECT_TRUE(cup->IsHolding);
    EXPECT_TRUE(cup->IsRightHand);
    EXPECT_EQ(cup->IdDollHolder, doll->IdDoll());
    EXPECT_EQ(doll->ItemHoldingRight(), cup);
    EXPECT_EQ(cup->GetNode().Parent(), doll->RightHand());

    // Picked out of the hand: the hand is free at once and the cup belongs to nobody.
    cup->OnPointerDown(At(cup->GetNode().Position()));
    // These are checked before any frame runs: the press alone must clear both sides of the hold.
    EXPECT_FALSE(doll->IsHoldedRightHand());
    EXPECT_EQ(doll->ItemHoldingRight(), nullptr);
    EXPECT_FALSE(cup->IsHolding);
    EXPECT_EQ(cup->IdDollHolder, -1);
    EXPECT_NE(cup->GetNode().Parent(), doll->RightHand());
}

TEST_F(PlayFixture, ABusyHandRefusesAndTheHandTouchedIsTheHandThatTakes) {
    DollController* doll = PlayDoll("Doll", {0, 0, -1});
    auto* cup = Thing<ItemDataController>("Cup", {-2, 0, 0}, 0, "TeaCup", {0.3f, 0.3f});
    auto* wand = Thing<ItemDataController>("Wand", {2, 2, 0}, 0, "Wand", {0.3f, 0.3f});
    cup->Type = wand->Type = Ty::HOLDABLE;
    Carry(*cup, {-0.5f, 0, 0});
    EXPECT_EQ(doll->ItemHoldingLeft(), cup) << "let go over the left hand: the left hand takes it";
    EXPECT_FALSE(cup->IsRightHand);
    // The wand is let go over the busy left hand. It must not pass to the free right one, which
    // takes it when it is carried there below.
    Carry(*wand, {-0.5f, 0, 0});
    EXPECT_FALSE(wand->IsHolding) << "the left hand is busy";
    EXPECT_EQ(doll->ItemHoldingLeft(), cup);
    EXPECT_FALSE(doll->IsHoldedRightHand()) << "a refused item leaves no busy hand behind";
    Carry(*wand, {0.5f, 0, 0});
    EXPECT_EQ(doll->ItemHoldingRight(), wand);
}

// A wide thing let go over both hands goes to the hand it is nearer, whichever hand the
// physics lists first.
TEST_F(PlayFixture, AThingOverBothHandsGoesToTheNearerHand) {
    DollController* doll = PlayDoll("Doll", {0, 0, -1});
    // The tray is 1.2 wide, so at -0.2 it spans -0.8 to 0.4 and at 0.2 it spans -0.4 to 0.8. It
    // reaches to both sides of the doll, and the side of its centre decides.
    for (const auto& [x, right] : std::vector<std::pair<float, bool>>{{-0.2f, false}, {0.2f, true}}) {
        auto* tray = Thing<ItemDataController>("Tray", {-2, 2, 0}, 0, "Untagged", {1.2f, 0.3f});
        tray->Type = Ty::HOLDABLE;
        Carry(*tray, {x, 0, 0});
        EXPECT_TRUE(tray->IsHolding) << x;
        EXPECT_EQ(tray->IsRightHand, right) << x;
        EXPECT_EQ(right ? doll->ItemHoldingRight() : doll->ItemHoldingLeft(), tray) << x;
        tray->OnPointerDown(At(tray->GetNode().Position()));  // out of the hand again
        // Letting go away from the doll keeps the tray from being taken straight back, so the next
        // row finds both hands free.
        tray->OnPointerUp(At({-2, 2, 0}));
        Frames(2);
    }
}

TEST_F(PlayFixture, ThingsThatAreNotHoldableNeverRaiseAHand) {
    DollController* doll = PlayDoll("Doll", {0, 0, -1});
    auto* ball = Thing<ItemDataController>("Ball", {-2, 0, 0}, 0, "Untagged", {0.3f, 0.3f});
    ball->Type = Ty::DRAGABLE;
    const std::string before = doll->CurrentAnimation();
    // This is the spot where a holdable cup is taken; the type makes the difference.
    Carry(*ball, {0.5f, 0, 0});
    EXPECT_FALSE(ball->IsHolding);
    EXPECT_EQ(doll->CurrentAnimation(), before);
    EXPECT_EQ(doll->TypeAnim(), Configs::TYPE_ANIM_DOLL::NONE);
}

TEST_F(PlayFixture, ACakeAtTheMouthIsEatenBiteByBiteAndTheLastBiteFreesTheHand) {
    DollController* doll = PlayDoll("Doll", {0, 0, -1});
    auto* cake = Thing<ItemEatable>("Cake", {-2, 0, 0}, 0, "Cake", {0.5f, 0.5f});
    cake->Type = Ty::EATABLE;
    // Two bitten pictures make three bites: the first two bites each move Step on by one, and the
    // third finishes the cake.
    cake->SetStepSprites({Bitten(), Bitten()});
    EXPECT_EQ(cake->BitesLeft(), 3);
    // Over the right hand and the mouth at once: taken, and the first bite is eaten.
    Carry(*cake, {0.35f, 0.3f, 0});
    EXPECT_TRUE(cake->IsHolding);
    EXPECT_EQ(cake->Step, 1);
    EXPECT_TRUE(cake->GetNode().ActiveSelf());
    // Each carry lifts the cake out of the hand and brings it back, which is worth one bite.
    Carry(*cake, {0.35f, 0.3f, 0});
    EXPECT_EQ(cake->Step, 2);
    Carry(*cake, {0.35f, 0.3f, 0});
    EXPECT_TRUE(cake->IsEated);
    // The eaten cake is hidden rather than destroyed, so its fields can still be read below.
    EXPECT_FALSE(cake->GetNode().ActiveSelf());
    EXPECT_FALSE(doll->IsHoldedRightHand()) << "eaten from the hand: the hand is free";
    EXPECT_EQ(cake->IdParent, Item::NO_ID);
    EXPECT_FALSE(cake->IsHolding);
    EXPECT_EQ(cake->IdDollHolder, -1);
}

// Let go at the mouth but in no hand, a bitten cake stays in front of the doll, where the
// next press takes it for the next bite.
TEST_F(PlayFixture, ABittenCakeInNoHandIsDrawnInFrontOfTheDollAndCanBeTakenAgain) {
    DollController* doll = PlayDoll("Doll", {0, 0, -1});
    // A known layer gives the cake something to be in front of; the checks compare the two rather
    // than expect a number.
    doll->SetIndexLayer(60);
    auto* cake = Thing<ItemEatable>("Cake", {-2, 0, 0}, 0, "Cake", {0.4f, 0.3f});
    cake->Type = Ty::EATABLE;
    cake->SetStepSprites({Bitten(), Bitten()});
    Carry(*cake, {0, 0.5f, 0});  // the mouth, clear of both hands
    ASSERT_EQ(cake->Step, 1);
    EXPECT_FALSE(cake->IsHolding);
    EXPECT_GT(cake->IndexLayer, doll->IndexLayer);
    Carry(*cake, {0, 0.5f, 0});
    EXPECT_EQ(cake->Step, 2);
    EXPECT_GT(cake->IndexLayer, doll->IndexLayer);
}

TEST_F(PlayFixture, LipstickAndDyeChangeAnAwakeDollOnlyAndTheDyeIsReported) {
    DollController* doll = PlayDoll("Doll", {0, 0, -1});
    auto* lip = Thing<LipItem>("Lipstick", {-2, 0, 0}, 0, "Lipstick", {0.2f, 0.2f});
    lip->Type = Ty::LIPTICK;
    lip->IdLip = 3;
    auto* dye = Thing<ItemHairDying>("Dye", {2, 0, 0}, 0, "Dying", {0.2f, 0.2f});
    dye->Type = Ty::DYING;
    dye->IdHairDrying = 2;
    StartAnalytics();
    services::EventRecorder::Analytics().Clear();

    doll->SetTypeEmotionKind(E::SLEEP);
    Carry(*lip, {0, 0.5f, 0});
    Carry(*dye, {0, 0.75f, 0});
    EXPECT_NE(doll->IdLip(), 3) << "a sleeping doll is left alone";
    EXPECT_NE(doll->IdHairColor(), 2);

    doll->SetTypeEmotionKind(E::WINK);
    // The ignored lipstick was left at the mouth. It is taken away first so that it comes to the
    // doll afresh, and the dye likewise.
    Carry(*lip, {-2, 0, 0});
    Carry(*lip, {0, 0.5f, 0});
    EXPECT_EQ(doll->IdLip(), 3) << "a winking doll still gets the lipstick";
    Carry(*dye, {2, 0, 0});
    Carry(*dye, {0, 0.75f, 0});
    EXPECT_EQ(doll->IdHairColor(), 2);
    EXPECT_TRUE(Sent("Dye_use"));
}

TEST_F(PlayFixture, AThingDroppedByTheDollBelongsToNoOne) {
    DollController* doll = PlayDoll("Doll", {0, 0, -1});
    auto* cup = Thing<ItemDataController>("Cup", {-2, 0, 0}, 0, "TeaCup", {0.3f, 0.3f});
    cup->Type = Ty::HOLDABLE;
    Carry(*cup, {0.5f, 0, 0});
    // Without a cup in the hand the checks below would prove nothing, since they describe a thing
    // that belongs to nobody.
    ASSERT_TRUE(cup->IsHolding);
    cup->DropAccHand(*cup, 6);
    EXPECT_FALSE(cup->IsHolding);
    EXPECT_FALSE(cup->IsDollHolding);
    EXPECT_EQ(cup->IdDollHolder, -1);
    EXPECT_EQ(cup->IdParent, Item::NO_ID);
    EXPECT_EQ(cup->IndexLayer, 4);
    (void)doll;
}
