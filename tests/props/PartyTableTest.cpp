// The party table: the birthday cake and its knife and slices, the big cake's candles, tea.
#include <string>

#include "dolls/ItemEatable.h"
#include "props/BigCakeBirthday.h"
#include "props/BirthdayCake.h"
#include "props/CakeSmall.h"
#include "props/FoodFixture.h"
#include "props/KnifeController.h"
#include "props/TeaCup.h"
#include "props/Teapots.h"
#include "props/WaterTeaPot.h"
#include "room/ItemData.h"

namespace {

// Sets the party table in the fixture's current room. Cake, slice and knife are built on demand,
// so a test can store a state first and then build the props as a loading room would.
class PartyTableTest : public FoodFixture {
protected:
    // The base comes first because it provides the manager whose current room is read here. The
    // two pictures are made separately, so comparing sprites tells a cut cake from a whole one.
    void SetUp() override {
        FoodFixture::SetUp();
        room = manager->CurrentRoom.Get();
        cut = Picture();
        whole = Picture();
    }
    BirthdayCake* Cake() {
        BirthdayCake* cake = Tool<BirthdayCake>("BirthdayCake", {0, -3, 0}, "Cake");
        // The order matters: the cut picture goes first and the whole one second.
        cake->SetSprites({cut, whole});
        return cake;
    }
    // Puts the slice's behaviour on the same node as an eatable item, so the slice finds that item
    // as its own. The cast to ItemEatable in the restart test relies on this.
    CakeSmall* Slice(const std::string& name) {
        auto* slice = Thing<ItemEatable>(name, {1, -3, 0}, 0, "Untagged", {0.4f, 0.4f});
        return slice->GetNode().AddComponent<CakeSmall>();
    }
    KnifeController* Knife() { return Tool<KnifeController>("Knife", {-1, -3, 0}); }
    Room* room = nullptr;
    engine::SpritePtr cut, whole;
};

}  // namespace

TEST_F(PartyTableTest, TheKnifeCutsTheCakeForGoodAndOnlyThenDoTheSlicesShow) {
    BirthdayCake* cake = Cake();
    CakeSmall* a = Slice("SliceA");
    CakeSmall* b = Slice("SliceB");
    // The cake and slices choose their first look by the end of this frame; before it the sprite
    // and the hidden slices could not be relied on.
    Frames(1);
    EXPECT_EQ(cake->OwnItem()->Renderer()->GetSprite(), whole);
    EXPECT_FALSE(a->IsShown());
    // Another prop's reveal (a gift, a chest) leaves the slices of a whole cake hidden.
    room->ActiveItem.Emit();
    // The room's signal carries no word of what was revealed, so a slice must look at the stored
    // cut itself before it shows.
    EXPECT_FALSE(a->IsShown());
    EXPECT_FALSE(b->IsShown());
    // A knife lying against the cake (as a room loads) cuts nothing.
    KnifeController* knife = Knife();
    knife->OnTriggerEnter2D(Box(*cake->OwnItem()));
    EXPECT_FALSE(BirthdayCake::IsCut());
    // Carried, it cuts the cake, and nothing else.
    Hold(*knife);
    engine::Node* plate = world->CreateNode("Plate");
    GiveBox(*plate, {1, 1}, "Disk");
    // The knife is now held, so the plate's tag is the only thing that keeps this touch from
    // counting as a cut.
    knife->OnTriggerEnter2D(Box(*plate));
    EXPECT_FALSE(BirthdayCake::IsCut());
    knife->OnTriggerEnter2D(Box(*cake->OwnItem()));
    // IsCut is asked of the class, not of this cake: the cut is one stored fact shared by the cake
    // and its slices.
    EXPECT_TRUE(BirthdayCake::IsCut());
    EXPECT_EQ(Stored(Configs::CAKE_SMALL), 1);
    EXPECT_EQ(cake->OwnItem()->Renderer()->GetSprite(), cut);
    // The test sends no signal here; the knife's touch alone has to reach the slices.
    EXPECT_TRUE(a->IsShown());
    EXPECT_TRUE(b->IsShown());
}

TEST_F(PartyTableTest, AfterARestartACutCakeShowsCutWithItsSlicesAndAnEatenSliceStaysEaten) {
    // Stored before the cake and slices exist, as it would be when a saved game loads.
    UserData::SetUniqueKey(Configs::CAKE_SMALL);
    ItemData eaten;
    eaten.Type = Configs::ITEM_DATA_TYPE::EATABLE;
    // Despite its name, true here marks a slice that has been eaten: the slice given this record
    // must stay hidden although the cake is cut.
    eaten.IsEatable = true;
    BirthdayCake* cake = Cake();
    CakeSmall* left = Slice("SliceLeft");
    CakeSmall* right = Slice("SliceRight");
    // The record is read before SetActiveObj, which decides from it whether the slice shows. In
    // the other order the slice would be judged as uneaten.
    static_cast<ItemEatable*>(right->OwnItem())->ReadKindRecord(eaten);
    right->SetActiveObj();
    Frames(1);
    EXPECT_EQ(cake->OwnItem()->Renderer()->GetSprite(), cut);
    EXPECT_TRUE(left->IsShown());
    EXPECT_FALSE(right->IsShown());
    // A slice is still there for the cake's reveal after it was hidden and shown again.
    left->GetNode().SetActive(false);
    left->GetNode().SetActive(true);
    EXPECT_TRUE(left->IsListeningToRoom());
}

// The cut reaches a slice through the room's signal, so hiding a slice must not end its listening,
// while destroying it must.
TEST_F(PartyTableTest, AHiddenSliceKeepsListeningAndADestroyedOneIsNoLongerCalled) {
    CakeSmall* slice = Slice("Slice");
    Frames(1);
    ASSERT_FALSE(slice->IsShown());
    EXPECT_TRUE(slice->IsListeningToRoom()) << "hidden, it still waits for the cut";
    // The key is stored before the signal goes out, because a slice checks it on hearing the
    // signal.
    UserData::SetUniqueKey(Configs::CAKE_SMALL);
    room->ActiveItem.Emit();
    EXPECT_TRUE(slice->IsShown());
    world->DestroyImmediate(&slice->GetNode());
    // Nothing is left to read afterwards; the test passes if the signal returns without calling
    // into the destroyed slice.
    room->ActiveItem.Emit();
    SUCCEED();
}

namespace {

// Gives the big cake four flames, all off at first, so every lit flame a test counts was lit by
// the cake itself.
class CandlesTest : public FoodFixture {
protected:
    void SetUp() override {
        FoodFixture::SetUp();
        cake = Tool<BigCakeBirthday>("BigCake", {0, -3, 0});
        std::vector<engine::Ref<engine::Node>> fires;
        for (int i = 0; i < 4; ++i) {
            engine::Node* flame = world->CreateNode("Flame" + std::to_string(i), &cake->GetNode());
            flame->SetActive(false);
            fires.emplace_back(flame);
        }
        cake->SetFires(std::move(fires));
    }
    void Tap() { cake->OnPointerDown(At(cake->GetNode().Position())); }
    // Cuts the seconds down to whole frames at 60 a second and adds one, so it never stops short
    // of the time asked: 0.5 s gives 31 frames.
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60) + 1); }
    BigCakeBirthday* cake = nullptr;
};

}  // namespace

TEST_F(CandlesTest, TheFlamesLightOneAfterAnotherAndEachTapAfterThatTogglesThem) {
    Frames(1);
    EXPECT_LT(cake->LitCount(), 4) << "lit one after another, not all at once";
    EXPECT_FALSE(cake->IsAllowClick());
    // Allows one step for each of the four flames, after which taps must count again.
    Wait(4 * BigCakeBirthday::FLAME_SECONDS);
    EXPECT_EQ(cake->LitCount(), 4);
    EXPECT_TRUE(cake->IsAllowClick());
    Tap();
    Tap();  // ignored: the flames are still going out
    Wait(4 * BigCakeBirthday::FLAME_SECONDS);
    // Two taps that both counted would cancel each other out, so no flame left burning shows that
    // only the first one did.
    EXPECT_EQ(cake->LitCount(), 0);
    Tap();
    Wait(4 * BigCakeBirthday::FLAME_SECONDS);
    EXPECT_EQ(cake->LitCount(), 4);
}

TEST_F(CandlesTest, ACakeHiddenWhileItsFlamesChangeCanBeTappedAgainWhenItComesBack) {
    Wait(4 * BigCakeBirthday::FLAME_SECONDS);
    Tap();
    // Four frames are about 0.07 s, enough to start the change but not to end it. The assertion
    // that follows makes sure the cake really is caught half way.
    Frames(4);
    ASSERT_FALSE(cake->IsAllowClick());
    // The room is hidden (a dress-up screen opens) in the middle of blowing them out.
    cake->OwnItem()->GetNode().SetActive(false);
    cake->OwnItem()->GetNode().SetActive(true);
    // No frame runs between hiding and showing, so the cake has to finish the change as part of
    // being switched off or on. Otherwise it would stay blocked with some flames still burning.
    EXPECT_TRUE(cake->IsAllowClick());
    EXPECT_EQ(cake->LitCount(), 0) << "the flames finished going out";
    Tap();
    Wait(4 * BigCakeBirthday::FLAME_SECONDS);
    EXPECT_EQ(cake->LitCount(), 4);
}

TEST_F(PartyTableTest, TheTeapotCarriedOverACupFillsItAndTheTeaIsDrawnJustInFrontOfTheCup) {
    Item* pot = Thing<Item>("Teapot", {-1, -3, 0}, 1, "Teapot", {0.6f, 0.5f});
    // Pouring and the visible stream are two components on the pot's node, tested together but
    // driven apart.
    auto* pour = pot->GetNode().AddComponent<WaterTeaPot>();
    auto* stream = pot->GetNode().AddComponent<Teapots>();
    engine::Node* vfx = world->CreateNode("Stream", &pot->GetNode());
    vfx->SetActive(false);
    stream->SetVfx(vfx);
    TeaCup* cup = Tool<TeaCup>("Cup", {1, -3, 0}, "TeaCup");
    engine::Node* tea = world->CreateNode("Tea", &cup->GetNode());
    tea->SetActive(false);
    cup->SetWater(tea->AddComponent<engine::SpriteRenderer>());
    // Gives the cup a known layer, so the tea must end up at 40 + 1 = 41.
    cup->OwnItem()->SetIndexLayer(40);

    pour->OnTriggerEnter2D(Box(*cup->OwnItem()));
    EXPECT_FALSE(cup->HasTea()) << "a pot standing beside the cup pours nothing";
    pot->OnPointerDown(At(pot->GetNode().Position()));
    // The handlers are called by hand, so the press has to be given to the item and to the stream
    // separately; the release below is paired in the same way.
    stream->OnPointerDown(At(pot->GetNode().Position()));
    EXPECT_TRUE(stream->IsVfxShown());
    pour->OnTriggerEnter2D(Box(*cup->OwnItem()));
    EXPECT_TRUE(cup->HasTea());
    EXPECT_EQ(tea->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 41);
    pot->OnPointerUp(At(pot->GetNode().Position()));
    stream->OnPointerUp(At(pot->GetNode().Position()));
    EXPECT_FALSE(stream->IsVfxShown());
    // The cup picked up is drawn on top, its tea with it.
    cup->OwnItem()->OnPointerDown(At(cup->GetNode().Position()));
    // Gives the tea a frame to follow the cup's new layer before it is read.
    Frames(1);
    EXPECT_EQ(tea->GetComponent<engine::SpriteRenderer>()->SortingOrder(), cup->OwnItem()->IndexLayer + 1);
    EXPECT_GT(cup->OwnItem()->IndexLayer, 100);
}
