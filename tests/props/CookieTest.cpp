// Dough from the flour bag worked into a cookie by the kitchen tools, step by step, and eaten.
#include <string>

#include "props/CakeMoldController.h"
#include "props/CreamController.h"
#include "props/FlourPackageController.h"
#include "props/FoodFixture.h"
#include "props/RainbowController.h"
#include "props/RollingController.h"
#include "room/ItemData.h"

namespace {

// Has one dough in slot 0 and one of each tool. The tools stand at x = 2, clear of the dough at x
// = 0, so a tool meets the dough only when a test calls OnTriggerEnter2D itself.
class CookieTest : public FoodFixture {
protected:
    void SetUp() override {
        FoodFixture::SetUp();
        StartAnalytics();
        dough = Dough(0, {0, -3, 0});
        roller = Tool<RollingController>("Roller", {2, -3, 0});
        // Shape ids run from 1 to 3 and the array from 0, so the mould of shape n is moulds[n -
        // 1].
        for (int shape = 1; shape <= 3; ++shape) {
            moulds[shape - 1] = Tool<CakeMoldController>("Mould" + std::to_string(shape), {2, -2, 0});
            moulds[shape - 1]->SetIdCakeMold(shape);
        }
        cream = Tool<CreamController>("Cream", {2, -1, 0});
        sprinkles = Tool<RainbowController>("Rainbow", {2, 0, 0});
        fire = world->CreateNode("Fire");
        fire->SetPosition({0, 20, 0});  // out of the way of the dolls below
        GiveBox(*fire, {1, 1}, "Fire");
        Frames(1);
    }
    // One step of a recipe: R roll, M1..M3 a mould, F the fire, C cream, S sprinkles. A
    // tool is held (dragged) when it meets the dough; the dough itself meets the fire.
    void Do(const std::string& what) {
        // The fire is no tool and is not held; the dough's own handler takes this contact.
        if (what == "F") return dough->OnTriggerEnter2D(Box(*fire));
        // The casts give the branches one common pointer type. Whatever is not F, R, C or S is
        // read as a mould, so it needs a second character from 1 to 3: "M2" gives '2' - '1' = 1,
        // and moulds[1] carries shape 2.
        DoughTool* tool = what == "R" ? static_cast<DoughTool*>(roller)
                        : what == "C" ? static_cast<DoughTool*>(cream)
                        : what == "S" ? static_cast<DoughTool*>(sprinkles)
                                      : moulds[what[1] - '1'];
        // Pressed first, because a tool that is not held leaves the dough as it is, and released
        // afterwards so that the next step starts with no tool in hand.
        Hold(*tool);
        tool->OnTriggerEnter2D(Box(*dough));
        LetGo(*tool);
    }
    FlourController* dough = nullptr;
    RollingController* roller = nullptr;
    CakeMoldController* moulds[3] = {};
    CreamController* cream = nullptr;
    RainbowController* sprinkles = nullptr;
    engine::Node* fire = nullptr;
};

// The steps to run and what the dough should have at the end: its step, its shape (-1 while no
// mould has touched it) and how many baking events were logged.
struct Recipe {
    const char* name;
    std::vector<std::string> steps;
    int step, shape, bakes;
};

}  // namespace

// Each right tool moves Step up by one, from 0 for raw dough to 5 with sprinkles, and a wrong one
// leaves it. A second mould before baking is the special case: R, M1, M3 takes Step through 1 and
// 2 and leaves it at 2, while the shape goes from 1 to 3.
TEST_F(CookieTest, ToolsTakeTheDoughOneStepAtATimeInOrderAndDoNothingOutOfOrder) {
    const Recipe recipes[] = {
        {"in order", {"R", "M2", "F", "C", "S"}, 5, 2, 1},
        {"mould before rolling", {"M1"}, 0, -1, 0},
        {"fire on raw dough", {"F"}, 0, -1, 0},
        {"rolled twice", {"R", "R"}, 1, -1, 0},
        {"fire before the mould", {"R", "F"}, 1, -1, 0},
        {"a second mould changes the shape", {"R", "M1", "M3"}, 2, 3, 0},
        {"cream before baking", {"R", "M1", "C"}, 2, 1, 0},
        {"fire twice bakes once", {"R", "M2", "F", "F"}, 3, 2, 1},
        {"sprinkles before cream", {"R", "M3", "F", "S"}, 3, 3, 1},
        {"a mould on a baked cookie", {"R", "M3", "F", "M1"}, 3, 3, 1},
        {"fire on a finished cookie", {"R", "M1", "F", "C", "S", "F"}, 5, 1, 1},
    };
    // One dough serves all the recipes, so its step, shape and picture are put back each time. The
    // event log is emptied too, or the bakes of earlier recipes would be counted again.
    for (const Recipe& r : recipes) {
        dough->Step = 0;
        dough->UpdateSpriteCake(-1);
        dough->SetSprite();
        services::EventRecorder::Analytics().Clear();
        for (const auto& s : r.steps) Do(s);
        Frames(1);
        EXPECT_EQ(dough->Step, r.step) << r.name;
        EXPECT_EQ(dough->IdSPrite, r.shape) << r.name;
        // Shape -1 has no picture list, so 1 is passed instead. Up to ROLLED the first list is
        // used whatever the shape.
        EXPECT_EQ(dough->Renderer()->GetSprite(), Expected(r.step, r.shape < 0 ? 1 : r.shape)) << r.name;
        EXPECT_EQ(Logged(FlourController::COOKING_EVENT), r.bakes) << r.name;
    }
}

// The same contact is made twice and only the hold differs: Step stays 0 without it and becomes 1
// with it.
TEST_F(CookieTest, AToolLyingOnTheTableDoesNothingToTheDoughItTouches) {
    roller->OnTriggerEnter2D(Box(*dough));
    EXPECT_EQ(dough->Step, 0);
    Hold(*roller);
    roller->OnTriggerEnter2D(Box(*dough));
    EXPECT_EQ(dough->Step, 1);
}

// Hold sends the press to every pointer handler on the node, so the shaker hears it as well as its
// Item. No frame runs in between: the tilt has to change with the press and the release
// themselves.
TEST_F(CookieTest, TheSprinkleShakerTiltsWhileItIsHeld) {
    Hold(*sprinkles);
    EXPECT_FLOAT_EQ(sprinkles->GetNode().LocalRotation(), RainbowController::TILT);
    LetGo(*sprinkles);
    EXPECT_FLOAT_EQ(sprinkles->GetNode().LocalRotation(), 0);
}

// Steps are brought into 0 to 5 on reading: 9 becomes 5 and -4 becomes 0. The shape is kept as
// saved, even 7, and pictureShape names the list the picture is expected from.
TEST_F(CookieTest, ASavedCookieComesBackWithItsStepAndShapeAndABadStepReadsAsTheNearest) {
    struct Case {
        int savedStep, savedShape, step, shape, pictureShape;
    } cases[] = {{4, 3, 4, 3, 3}, {1, -1, 1, -1, 1}, {9, 2, 5, 2, 2}, {-4, 7, 0, 7, 1}};
    // Slot 0 already belongs to the dough made in SetUp.
    int slot = 1;
    for (const Case& c : cases) {
        ItemData record;
        record.Type = Configs::ITEM_DATA_TYPE::DRAGABLE;
        record.StepFlour = c.savedStep;
        record.IdSpriteFlour = c.savedShape;
        FlourController* restored = Dough(slot++);
        restored->ReadKindRecord(record);
        Frames(1);  // its first frame shows the saved look
        EXPECT_EQ(restored->Step, c.step) << c.savedStep;
        EXPECT_EQ(restored->IdSPrite, c.shape) << c.savedStep;
        EXPECT_EQ(restored->Renderer()->GetSprite(), Expected(c.step, c.pictureShape)) << c.savedStep;
    }
}

// Two things must both hold for the cookie to be eaten: its step is at least 3 and the doll is
// awake. The last case has a finished cookie and fails on the doll alone.
TEST_F(CookieTest, ABakedCookieIsEatenAtAnAwakeMouthAndRawDoughIsLeftAlone) {
    struct Case {
        const char* name;
        int step;
        bool asleep, eaten;
    } cases[] = {{"raw", 0, false, false},      {"moulded", 2, false, false}, {"baked", 3, false, true},
                 {"sprinkled", 5, false, true}, {"asleep", 5, true, false}};
    // Each case adds 3 first, so the dolls stand at x = -3, 0, 3, 6 and 9, each with its own
    // cookie below it.
    float x = -6;
    int slot = 0;
    for (const Case& c : cases) {
        x += 3;
        DollController* doll = PlayDoll(std::string("Doll") + c.name, {x, 0, -1});
        if (c.asleep) doll->ChangeEmoj(4);
        FlourController* cookie = Dough(slot, {x, -3, 0});
        cookie->IdParent = -1;
        // The slot is stored as out and the count as 4, so eating shows as 0 and 3 and a refusal
        // as no change. Stored reads a missing key as -99, which can't pass for either.
        Store(Configs::FlourSlotKey(slot), 1);
        Store(Configs::CountFlour, 4);
        cookie->UpdateSpriteCake(2);
        cookie->Step = c.step;
        Frames(1);
        Carry(*cookie, doll->GetNode().Position() + engine::Vec3{0, 0.5f, 0});
        EXPECT_EQ(cookie->IsEated, c.eaten) << c.name;
        // Eating hides the node and does not destroy it, so the cookie can still be read below.
        EXPECT_EQ(cookie->GetNode().ActiveSelf(), !c.eaten) << c.name;
        EXPECT_EQ(Stored(Configs::FlourSlotKey(slot)), c.eaten ? 0 : 1) << c.name;
        EXPECT_EQ(Stored(Configs::CountFlour), c.eaten ? 3 : 4) << c.name;
        if (c.eaten) {
            // Back in the bag, ready to come out as raw dough.
            EXPECT_EQ(cookie->Step, 0) << c.name;
            EXPECT_EQ(cookie->IdSPrite, -1) << c.name;
            EXPECT_EQ(cookie->Renderer()->GetSprite(), Expected(0, 1)) << c.name;
        } else {
            EXPECT_EQ(cookie->Step, c.step) << c.name;
        }
        ++slot;
    }
}

TEST_F(CookieTest, AnEatenCookieComesOutOfTheBagAgainAsRawDoughThatCanBeEatenAgain) {
    // Nothing is out to begin with. This has to be stored before InitData, which restores the food
    // from the stored slots.
    for (int k = 0; k < 5; ++k) Store(Configs::FlourSlotKey(k), 0);
    Store(Configs::CountFlour, 0);
    Item* table = Thing<Item>("Table", {0, -4, 0}, 3, "Table", {3, 1}, "Layer2");
    auto* bag = Tool<FlourPackageController>("Bag", {-1, -3, 0});
    // Dough handed out takes the bag's parent item as its own, so the bag must know the table.
    // That link alone is not expected to put the bag into the table's list of children.
    bag->OwnItem()->SetParentItem(&table->GetNode());
    engine::Node* spout = world->CreateNode("Spout");
    spout->SetPosition({-0.5f, -3.2f, 0});
    bag->SetOriginPos(spout);
    dough->GetNode().SetActive(false);
    bag->InitData();
    ASSERT_EQ(bag->Foods().size(), 1u);

    DollController* doll = PlayDoll("Doll", {2.5f, 0, -1});
    // The second round starts from what the first meal left behind, so an eaten mark or a step
    // that was not reset would show here. The stored count goes from 0 to 1 and back to 0 in both
    // rounds.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(bag->Dispense(), FoodDispenser::Outcome::DISPENSED) << round;
        EXPECT_TRUE(dough->GetNode().ActiveSelf());
        EXPECT_FALSE(dough->IsEated) << "out of the bag it is food again";
        EXPECT_EQ(dough->Step, 0);
        EXPECT_NEAR(dough->GetNode().Position().x, -0.5f, 1e-4);
        EXPECT_EQ(Stored(Configs::CountFlour), 1);
        // It comes out onto the table the bag stands on, as one of the table's things.
        EXPECT_EQ(dough->IdParent, table->Id());
        const auto& kids = table->ListChild();
        EXPECT_NE(std::find(kids.begin(), kids.end(), engine::Ref<Item>(dough)), kids.end());
        EXPECT_EQ(std::find(kids.begin(), kids.end(), engine::Ref<Item>(bag->OwnItem())), kids.end())
            << "the bag is not the table's child";
        // Baked by hand, without the tools, since only the eating matters here.
        dough->UpdateSpriteCake(1);
        dough->Step = FlourController::BAKED;
        Carry(*dough, doll->GetNode().Position() + engine::Vec3{0, 0.5f, 0});
        EXPECT_TRUE(dough->IsEated) << round;
        EXPECT_EQ(Stored(Configs::CountFlour), 0) << round;
        EXPECT_EQ(Stored(Configs::FlourSlotKey(0)), 0) << round;
    }
}
