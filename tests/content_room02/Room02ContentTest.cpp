// Castle 2, the kitchen and party castle (written by tools/make_rooms.py with tools/castle02.py),
// opened as the game opens it: every food maker is there and works, and a restart finds the
// room as it was left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content_room00/Room00Session.h"
#include "core/SingletonRegistry.h"
#include "core/UserData.h"
#include "engine/content/Resources.h"
#include "engine/input/PointerEvent.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/Routines.h"
#include "engine/tween/Tweens.h"
#include "props/BigCakeBirthday.h"
#include "props/BirthdayCake.h"
#include "props/CakeSmall.h"
#include "props/CandyBottleController.h"
#include "props/FlourController.h"
#include "props/FlourPackageController.h"
#include "props/IcreamController.h"
#include "props/KnifeController.h"
#include "props/TeaCup.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "room/Room.h"
#include "support/TempFolder.h"

namespace {

// Castle 0's session, opening castle 2 instead, with routines (the candles) and tweens.
class Room02ContentTest : public Room00Session {
protected:
    // The base set-up runs first because the routines and tweens are built on its world and the
    // room list is set on its manager. The start values are stored before any test opens the
    // castle, which is why a fresh room shows three pieces of dough.
    void SetUp() override {
        Room00Session::SetUp();
        UserData::SeedStartValues();
        routines = std::make_unique<engine::Routines>(*world);
        tweens = std::make_unique<engine::tween::Tweens>(*world);
        // LoadDataRoom(2) picks by position in this list, so castle 2 has to stay third.
        manager->RoomData = {engine::TemplateRef("Rooms/Room00"), engine::TemplateRef("Rooms/Room01"),
                             engine::TemplateRef("Rooms/Room02")};
    }
    // Tweens and routines were built on the world, so they go in reverse order before the base
    // class takes its own set-up down.
    void TearDown() override {
        tweens.reset();
        routines.reset();
        Room00Session::TearDown();
    }
    // Hides the base class's Open. IsLoading stays true through the load and twelve more frames,
    // so the room settles while still marked as loading. A second call plays the restart: item
    // pointers taken before it belong to the old room and must be looked up again.
    Room& Open() {
        manager->IsLoading = true;
        manager->LoadDataRoom(2);
        Frames(12);
        manager->IsLoading = false;
        return *manager->CurrentRoom.Get();
    }
    // Returns the first item with this name and skips empty references. A miss records a failure
    // but does not stop the test, so helpers that dereference the result directly need a name that
    // exists.
    Item* Named(const std::string& name) {
        for (const auto& ref : manager->ListItem)
            if (ref && ref->GetNode().Name() == name) return ref.Get();
        ADD_FAILURE() << "no item " << name;
        return nullptr;
    }
    // Looks on the item's node and below it. Null means either that the item is missing or that it
    // has no such component.
    template <class T> T* On(const std::string& name) {
        Item* item = Named(name);
        return item ? item->GetNode().GetComponentInChildren<T>(true) : nullptr;
    }
    // Counts the active ones among the items numbered 0 to 4, such as Dough0 to Dough4. All five
    // must be in the room even when none has been handed out, because a hidden food is an inactive
    // item, not an absent one.
    int Shown(const std::string& prefix) {
        int n = 0;
        for (int k = 0; k < 5; ++k)
            if (Named(prefix + std::to_string(k))->GetNode().ActiveSelf()) ++n;
        return n;
    }
    // A press on a machine, then its animation runs to the end (its event hands food out).
    void Press(const std::string& name) {
        Item* item = Named(name);
        engine::PointerEvent e;
        // Every handler on the node gets the press before any gets the release, as a real pointer
        // would deliver them.
        for (auto& c : item->GetNode().Components())
            if (auto* h = dynamic_cast<engine::IPointerHandler*>(c.get())) h->OnPointerDown(e);
        for (auto& c : item->GetNode().Components())
            if (auto* h = dynamic_cast<engine::IPointerHandler*>(c.get())) h->OnPointerUp(e);
        Frames(90);
    }

    std::unique_ptr<engine::Routines> routines;
    std::unique_ptr<engine::tween::Tweens> tweens;
};

}  // namespace

TEST_F(Room02ContentTest, TheKitchenCastleHoldsEveryFoodMakerWithItsFoodAndDolls) {
    ExpectWhole(Open());
    EXPECT_GE(manager->ListItem.size(), 30u);
    EXPECT_GE(manager->ListDolls.size(), 3u);
    for (const char* name : {"Counter", "KitchenShelf", "PartyTable", "TreatShelf"})
        EXPECT_TRUE(Named(name)) << name;
    // Five foods per machine match the five numbered items that Shown looks through.
    EXPECT_EQ(On<FlourPackageController>("FlourBag")->Foods().size(), 5u);
    EXPECT_EQ(On<IcreamController>("IceCreamMachine")->Foods().size(), 5u);
    EXPECT_EQ(On<CandyBottleController>("CandyJar")->Foods().size(), 5u);
    EXPECT_TRUE(On<KnifeController>("Knife"));
    EXPECT_TRUE(On<BirthdayCake>("BirthdayCake"));
    EXPECT_TRUE(On<TeaCup>("TeaCup1"));
    EXPECT_EQ(Named("Oven")->GetNode().Tag(), "Fire");
    // A fresh game: three pieces of dough out, no ice cream or candy, a whole cake.
    EXPECT_EQ(Shown("Dough"), 3);
    EXPECT_EQ(Shown("IceCream"), 0);
    EXPECT_EQ(Shown("Candy"), 0);
    EXPECT_FALSE(Named("CakeSlice1")->GetNode().ActiveSelf());
    auto* candles = On<BigCakeBirthday>("BigCake");
    // The candles are lit by a routine, so frames must pass before the count is read.
    Frames(30);
    EXPECT_EQ(candles->LitCount(), 5);
}

TEST_F(Room02ContentTest, WhatTheMachinesHandedOutAndTheCutCakeAreThereAfterARestart) {
    Open();
    Press("FlourBag");
    Press("FlourBag");
    Press("FlourBag");  // the sixth piece: "Max Flour", nothing more
    Press("IceCreamMachine");
    Press("CandyJar");
    Press("CandyJar");
    // The dough went from 3 to 4 to 5 and the third press added none. Ice cream went from 0 to 1
    // and candy from 0 to 2.
    EXPECT_EQ(Shown("Dough"), 5);
    EXPECT_EQ(UserData::CountFlour(), 5);
    EXPECT_EQ(Shown("IceCream"), 1);
    EXPECT_EQ(Shown("Candy"), 2);
    // The cast is unchecked, so Dough3 must really be a FlourController.
    auto* dough = static_cast<FlourController*>(Named("Dough3"));
    // The dough is rolled first and then moulded with shape 3; the restart has to bring back both
    // the step and that number.
    dough->UpdateRolling();
    dough->UpdateCakeMold(3);
    // The knife carried to the cake cuts it.
    Item* knife = Named("Knife");
    // The press makes the knife count as dragged. The trigger is then called by hand with the
    // cake's collider, so the cut does not depend on physics moving the knife there.
    knife->OnPointerDown(engine::PointerEvent{});
    ASSERT_TRUE(knife->CheckDrag());
    knife->GetNode().GetComponent<KnifeController>()->OnTriggerEnter2D(
        *Named("BirthdayCake")->GetNode().GetComponent<engine::BoxCollider2D>());
    EXPECT_TRUE(Named("CakeSlice1")->GetNode().ActiveSelf());
    manager->SaveDataRoom();

    ExpectWhole(Open());
    EXPECT_EQ(Shown("Dough"), 5);
    EXPECT_EQ(Shown("IceCream"), 1);
    EXPECT_EQ(Shown("Candy"), 2);
    dough = static_cast<FlourController*>(Named("Dough3"));
    EXPECT_EQ(dough->Step, FlourController::MOULDED);
    EXPECT_EQ(dough->IdSPrite, 3);
    // IsCut is static and says nothing about the reloaded items, so the slices of the new room are
    // checked as well.
    EXPECT_TRUE(BirthdayCake::IsCut());
    EXPECT_TRUE(Named("CakeSlice1")->GetNode().ActiveSelf());
    EXPECT_TRUE(Named("CakeSlice2")->GetNode().ActiveSelf());
}
