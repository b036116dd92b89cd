// The machines that hand out food (flour bag, ice-cream machine, candy jar): their stored
// counts and slots, their limits, a restart, and food eaten and handed out again.
#include <functional>
#include <set>
#include <string>

#include "core/GameRandom.h"
#include "props/CandyBottleController.h"
#include "props/CandyController.h"
#include "props/FlourPackageController.h"
#include "props/FoodFixture.h"
#include "props/IcreamController.h"
#include "props/ItemIceCream.h"
#include "room/ItemData.h"

namespace {

// One machine kind: its keys and how to make it and its food.
struct Kind {
    const char* name;
    const char* countKey;
    std::function<std::string(int)> slotKey;
};

const Kind KINDS[] = {
    {"flour bag", Configs::CountFlour, Configs::FlourSlotKey},
    {"ice-cream machine", Configs::CountIceCream, Configs::IceCreamSlotKey},
    {"candy jar", Configs::CountCandy, Configs::CandySlotKey},
};

// The food items are made in the reverse order of their slots: list element i carries slot
// 4 - i, so a machine that keyed by list position instead of the item's own slot is caught.
constexpr int SLOT_OF[5] = {4, 3, 2, 1, 0};

class DispenserTest : public FoodFixture {
protected:
    // The machine of `kind` with five food items, all hidden (in the machine).
    FoodDispenser* Machine(const Kind& kind, int foods = 5) {
        FoodDispenser* machine = nullptr;
        const std::string k = kind.name;
        if (k == "flour bag") machine = Tool<FlourPackageController>("Bag", {0, -3, 0});
        else if (k == "ice-cream machine") machine = Tool<IcreamController>("IceMachine", {0, -3, 0});
        else machine = Tool<CandyBottleController>("CandyJar", {0, -3, 0});
        for (int i = 0; i < foods; ++i) {
            DispensedFood* food = nullptr;
            const engine::Vec3 at{-2.0f + i, 0, 0};
            if (k == "flour bag") {
                food = Dough(SLOT_OF[i % 5], at);
            } else if (k == "ice-cream machine") {
                auto* ice = Thing<ItemIceCream>("Ice" + std::to_string(i), at, 0, "Untagged", {0.4f, 0.6f});
                ice->IdIceCream = SLOT_OF[i % 5];
                food = ice;
            } else {
                auto* candy = Thing<CandyController>("Candy" + std::to_string(i), at, 0, "Untagged", {0.3f, 0.3f});
                candy->IdCandy = SLOT_OF[i % 5];
                candy->SetSprites(candyPictures);
                food = candy;
            }
            food->Type = Configs::ITEM_DATA_TYPE::EATABLE;
            food->GetNode().SetActive(false);
            items.push_back(food);
        }
        return machine;
    }
    // Stored stock: `count`, and the slots out.
    static void Stock(const Kind& kind, int count, std::set<int> out) {
        Store(kind.countKey, count);
        for (int s = 0; s < 5; ++s) Store(kind.slotKey(s), out.count(s) ? 1 : 0);
    }
    std::set<int> ShownSlots() const {
        std::set<int> shown;
        for (DispensedFood* f : items)
            if (f->GetNode().ActiveSelf()) shown.insert(f->Slot());
        return shown;
    }
    // A new room with just this machine, nothing of its food out, set up.
    FoodDispenser* EmptyMachine(const Kind& kind) {
        manager->ListItem.clear();
        items.clear();
        FoodDispenser* machine = Machine(kind);
        Stock(kind, 0, {});
        machine->InitData();
        return machine;
    }
    std::vector<DispensedFood*> items;
};

}  // namespace

TEST_F(DispenserTest, EachMachineHandsOutUpToItsLimitKeyedByTheFoodsOwnSlot) {
    using O = FoodDispenser::Outcome;
    struct Case {
        const char* name;
        int count;
        std::set<int> out;
        O outcome;
        int countAfter;
        std::set<int> outAfter;
    } cases[] = {
        // List element 0 is slot 4, element 1 slot 3, ...: the first hidden one comes out.
        {"empty machine", 0, {}, O::DISPENSED, 1, {4}},
        {"a fresh game's three out", 3, {0, 1, 2}, O::DISPENSED, 4, {0, 1, 2, 4}},
        {"the first hidden in list order", 2, {4, 2}, O::DISPENSED, 3, {2, 3, 4}},
        {"at the limit", 5, {0, 1, 2, 3, 4}, O::AT_LIMIT, 5, {0, 1, 2, 3, 4}},
        {"count at the limit, slots free", 5, {0}, O::AT_LIMIT, 5, {0}},
        {"all out but counted low", 2, {0, 1, 2, 3, 4}, O::NONE_LEFT, 2, {0, 1, 2, 3, 4}},
        {"a stored count above the limit", 9, {0}, O::AT_LIMIT, 9, {0}},
        {"a stored count below zero", -3, {}, O::DISPENSED, 1, {4}},
    };
    for (const Kind& kind : KINDS) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            manager->ListItem.clear();
            items.clear();
            FoodDispenser* machine = Machine(kind);
            Stock(kind, c.count, c.out);
            machine->InitData();
            ASSERT_EQ(machine->Foods().size(), 5u);
            EXPECT_EQ(ShownSlots(), c.out) << "restored as stored";
            EXPECT_EQ(machine->Dispense(), c.outcome);
            EXPECT_EQ(Stored(kind.countKey), c.countAfter);
            std::set<int> keys;
            for (int s = 0; s < 5; ++s)
                if (Stored(kind.slotKey(s)) == 1) keys.insert(s);
            EXPECT_EQ(keys, c.outAfter);
            EXPECT_EQ(ShownSlots(), c.outAfter);
            EXPECT_FALSE(machine->IsAnimatorRunning());
        }
    }
}

TEST_F(DispenserTest, FoodEatenGoesBackIntoItsOwnSlotAndTheCountNeverDropsBelowZero) {
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        FoodDispenser* machine = EmptyMachine(kind);
        ASSERT_EQ(machine->Dispense(), FoodDispenser::Outcome::DISPENSED);
        DispensedFood* food = items[0];
        ASSERT_TRUE(food->GetNode().ActiveSelf());
        EXPECT_EQ(Stored(kind.slotKey(4)), 1);
        if (auto* dough = dynamic_cast<FlourController*>(food)) dough->Step = FlourController::BAKED;
        // The stored count was lowered behind the machine's back (another castle's food).
        Store(kind.countKey, 0);
        DollController* doll = PlayDoll("Doll", {2, 0, -1});
        food->SetEated(true, doll);
        EXPECT_TRUE(food->IsEated);
        EXPECT_FALSE(food->GetNode().ActiveSelf());
        EXPECT_EQ(Stored(kind.slotKey(4)), 0) << "the slot it came out of";
        EXPECT_EQ(Stored(kind.countKey), 0);
        food->SetEated(true, doll);
        EXPECT_EQ(Stored(kind.countKey), 0) << "eaten food is not eaten twice";
        // And out again: food once more, in the same slot.
        EXPECT_EQ(machine->Dispense(), FoodDispenser::Outcome::DISPENSED);
        EXPECT_EQ(ShownSlots(), std::set<int>{4});
        EXPECT_FALSE(food->IsEated);
        EXPECT_EQ(Stored(kind.countKey), 1);
    }
}

TEST_F(DispenserTest, AfterARestartEachMachineShowsWhatWasOutAndCarriesOnCounting) {
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        FoodDispenser* machine = EmptyMachine(kind);
        for (int i = 0; i < 3; ++i) ASSERT_EQ(machine->Dispense(), FoodDispenser::Outcome::DISPENSED);
        // Quit and start again: a new room with new items reads the stored stock.
        for (DispensedFood* f : items) world->DestroyImmediate(&f->GetNode());
        world->DestroyImmediate(&machine->GetNode());
        manager->ListItem.clear();
        items.clear();
        machine = Machine(kind);
        Frames(1);  // the machine sets itself up on its first frame
        EXPECT_EQ(machine->Foods().size(), 5u);
        EXPECT_EQ(ShownSlots(), (std::set<int>{2, 3, 4}));
        EXPECT_EQ(machine->Dispense(), FoodDispenser::Outcome::DISPENSED);
        EXPECT_EQ(machine->Dispense(), FoodDispenser::Outcome::DISPENSED);
        EXPECT_EQ(machine->Dispense(), FoodDispenser::Outcome::AT_LIMIT);
        EXPECT_EQ(Stored(kind.countKey), 5);
    }
}

TEST_F(DispenserTest, AMachineInARoomWithMoreFoodThanSlotsIsSetUpNoFurther) {
    FoodDispenser* machine = Machine(KINDS[1], 6);
    Stock(KINDS[1], 1, {4});
    machine->InitData();
    EXPECT_EQ(machine->Foods().size(), 5u);
    EXPECT_EQ(ShownSlots(), std::set<int>{}) << "nothing restored";
}

TEST_F(DispenserTest, APressStartsAMachineOnlyWhenItIsNotAlreadyRunning) {
    // The ice-cream machine and the candy jar ignore a press while they run; the flour bag
    // simply keeps running.
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        manager->ListItem.clear();
        items.clear();
        FoodDispenser* machine = Machine(kind);
        auto* animator = machine->GetNode().AddComponent<engine::Animator>();
        animator->SetEnabled(false);
        machine->OnPointerDown(At(machine->GetNode().Position()));
        EXPECT_TRUE(machine->IsAnimatorRunning());
        EXPECT_FALSE(machine->StartAnimator(true)) << "already running";
        (void)machine->Dispense();
        EXPECT_FALSE(machine->IsAnimatorRunning()) << "the dispensing event stops it";
    }
}

TEST_F(DispenserTest, CandiesTakeEachOfTheirFivePicturesAndKeepItAcrossARestart) {
    FoodDispenser* jar = Machine(KINDS[2], 1);
    auto* candy = static_cast<CandyController*>(items[0]);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        candy->RandomSprite();
        ASSERT_GE(candy->IdSPrite, 0);
        ASSERT_LT(candy->IdSPrite, 5);
        EXPECT_EQ(candy->Renderer()->GetSprite(), candyPictures[candy->IdSPrite]);
        seen.insert(candy->IdSPrite);
    }
    EXPECT_EQ(seen.size(), 5u);
    (void)jar;
    // Saved and restored: the same picture.
    ItemData record;
    candy->WriteKindRecord(record);
    manager->ListItem.clear();
    items.clear();
    Machine(KINDS[2], 1);
    auto* again = static_cast<CandyController*>(items[0]);
    again->ReadKindRecord(record);
    again->GetNode().SetActive(true);
    Frames(1);
    EXPECT_EQ(again->Renderer()->GetSprite(), candyPictures[candy->IdSPrite]);
}

TEST_F(DispenserTest, TheJarsCandyColoursFollowTheGamesSeed) {
    // The pictures of five candies handed out by a fresh jar after seeding with `seed`.
    const auto colours = [this](uint32_t seed) {
        GameRandom::Seed(seed);
        FoodDispenser* jar = EmptyMachine(KINDS[2]);
        std::vector<int> pictures;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(jar->Dispense(), FoodDispenser::Outcome::DISPENSED);
        for (DispensedFood* food : items) pictures.push_back(food->IdSPrite);
        return pictures;
    };
    const std::vector<int> first = colours(7);
    EXPECT_EQ(colours(7), first) << "the same seed, the same colours";
    bool differs = false;
    for (uint32_t seed = 8; seed < 12 && !differs; ++seed) differs = colours(seed) != first;
    EXPECT_TRUE(differs) << "another seed gives other colours";
}
