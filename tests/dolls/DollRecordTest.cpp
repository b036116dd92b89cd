/*
 * Saves dolls and the things in their hands to records, restores them into new objects and checks
 * that nothing was lost. Room::BuildRecord makes the record, Restore feeds it to a new doll and
 * enters that doll in the manager's list, and a few frames then let hands, poses and the stage
 * settle. Comparing the JSON of a second save with the first covers the saved fields at once, next
 * to direct checks of pose, face and layer. Other tests start from a hand-written record to reach
 * states such as a busy hand with nothing in it.
 */
#include "DollFixture.h"
#include "dolls/ItemDataController.h"
#include "room/Room.h"
#include "room/RoomSaveFile.h"

namespace {

using A = Configs::TYPE_ANIM_DOLL;
using E = Configs::TYPE_EMOTION;

class DollRecordTest : public DollFixture {
protected:
    // The record `item` saves, under another node name (the copies are named apart).
    static std::string Saved(const Item& item, const std::string& name) {
        ItemData r = Room::BuildRecord(item);
        r.Name = name;
        return RoomSaveFile::RecordToJson(r).dump();
    }
    ItemDataController* Cup(const std::string& name, int id) {
        engine::Node* n = world->CreateNode(name);
        auto* cup = n->AddComponent<ItemDataController>();
        cup->Type = Configs::ITEM_DATA_TYPE::HOLDABLE;
        cup->SetId(id);
        return cup;
    }
    // A doll restored from `record` as the room does it, then its first frames.
    DollController* Restore(const ItemData& record, const std::string& name) {
        // The record goes in step by step, and the doll joins ListDolls last, when it is complete.
        // List indices therefore follow the order of the Restore calls. No frame runs in here, so
        // callers run Frames before they check what settles later.
        DollController* doll = MakeDoll(name);
        doll->SetId(record.Id);
        doll->SetOriginPos(record);
        doll->SetData(false, record.Id, record);
        doll->ReadKindRecord(record);
        manager->ListDolls.emplace_back(doll);
        return doll;
    }
};

TEST_F(DollRecordTest, EveryPoseAndLookComesBackAsSaved) {
    // set is a plain function pointer, so its lambdas cannot capture anything. The animation, face
    // and layer are those expected of the restored doll.
    struct Case {
        const char* what;
        void (*set)(DollController&);
        const char* animation;
        const char* face;
        int layer;
    };
    // New rows belong at the end, because the checks after the loop find their dolls by index. The
    // faces follow from the starting record: lip 4 gives Lips_04 and Wow_04, eyes 3 give Cry_03.
    // The row that is seated and then surprised comes back with Lips_04, since a seated doll keeps
    // its stored emotion id of 6 and the passing face is not saved.
    const std::vector<Case> cases = {
        {"asleep", [](DollController& d) { d.ChangeAnimSleep(true, {1, 1, 0}); d.LieDown(); }, "Sit2",
         "Facial Expressions/Sleep/Sleep", DollController::SLEEP_LAYER},
        {"seated", [](DollController& d) { d.SetAnimSit(true); d.ChangeIdEmotion(6); }, "Sit",
         "Facial Expressions/Lips/Lips_04", 60},
        {"on a stage", [](DollController& d) { d.SetIsStage(true); d.ChangeEmoj(1); }, "Lift4",
         "Facial Expressions/Wow/Wow_04", 60},
        {"with an accessory", [](DollController& d) { d.SetIdAccHand(5); }, "Lift-R",
         "Facial Expressions/Lips/Lips_04", 60},
        {"crying in blue hair", [](DollController& d) { d.UpdateHairColor(2); d.ChangeEmoj(5); }, "Lift4",
         "Facial Expressions/Cry/Cry_03", 60},
        {"seated, then dyed and surprised",
         [](DollController& d) { d.SetAnimSit(true); d.ChangeIdEmotion(6); d.UpdateHairColor(2); d.ChangeEmoj(1); },
         "Sit", "Facial Expressions/Lips/Lips_04", 60},
        {"asleep, having brushed a seat on the way to the bed",
         [](DollController& d) { d.ChangeAnimSleep(true, {1, 1, 0}); d.LieDown(); d.SetAnimSit(false); }, "Sit2",
         "Facial Expressions/Sleep/Sleep", DollController::SLEEP_LAYER},
    };
    int id = 0;
    for (const Case& c : cases) {
        DollController* saved = MakeDoll(std::string("Saved") + c.what);
        saved->SetId(id);
        saved->IndexLayer = 60;
        saved->IsDrag = true;
        // The look gets non-zero ids, so that one lost on the way would show in the second save or
        // in the composed skins.
        ItemData start;
        start.Id = id;
        start.IdDoll = 10 + id;
        start.IdDying = 12;
        start.IdHat = 4;
        start.IdEyes = 3;
        start.IdLipTick = 4;
        start.IdDress = 7;
        start.IdEmotion = 0;
        start.IsDressUp = true;
        start.LayerId = 60;
        saved->ReadKindRecord(start);
        c.set(*saved);
        // The record is taken with no frame run in between, so it holds the state just as the
        // calls left it.
        const ItemData record = Room::BuildRecord(*saved);

        DollController* back = Restore(record, std::string("Back") + c.what);
        Frames(3);
        EXPECT_EQ(Saved(*back, record.Name), RoomSaveFile::RecordToJson(record).dump()) << c.what << ": saved again unchanged";
        EXPECT_EQ(back->TypeEmotion(), saved->TypeEmotion()) << c.what;
        EXPECT_EQ(back->CurrentAnimation(), c.animation) << c.what;
        EXPECT_EQ(back->Combine()->Emotion, c.face) << c.what;
        EXPECT_EQ(back->IndexLayer, c.layer) << c.what;
        ++id;
    }
    // Asleep: no hat shows, though the hat id is kept; seated: still seated after its first frame.
    DollController* asleep = dynamic_cast<DollController*>(manager->ListDolls[0].Get());
    EXPECT_EQ(asleep->IdHat(), 4);
    EXPECT_FALSE(Has(asleep->Combine()->ComposedSkinNames(), "Head/Head04"));
    DollController* seated = dynamic_cast<DollController*>(manager->ListDolls[1].Get());
    EXPECT_EQ(seated->TypeEmotion(), E::SIT);
    EXPECT_TRUE(seated->IsSit());
    EXPECT_EQ(Room::BuildRecord(*seated).Type_Emotion, E::SIT) << "a seated doll is saved seated again";
    DollController* accessory = dynamic_cast<DollController*>(manager->ListDolls[3].Get());
    EXPECT_TRUE(accessory->IsHoldedRightHand());
    EXPECT_TRUE(Has(accessory->Combine()->ComposedSkinNames(), "Hand-R/Hand-R05"));
    DollController* crying = dynamic_cast<DollController*>(manager->ListDolls[4].Get());
    // Hair 12 with colour 2 composes Hair12c, so the colour picks the letter at the end.
    EXPECT_TRUE(Has(crying->Combine()->ComposedSkinNames(), "Hair/Hair12/Hair12c")) << "dyed and still crying";
    DollController* dyedSeated = dynamic_cast<DollController*>(manager->ListDolls[5].Get());
    EXPECT_TRUE(dyedSeated->IsSit());
    EXPECT_TRUE(Has(dyedSeated->Combine()->ComposedSkinNames(), "Hair/Hair12/Hair12c"));
}

TEST_F(DollRecordTest, TwoHeldThingsGoBackIntoTheirHandsWhicheverComesFirst) {
    DollController* saved = MakeDoll("Saved");
    // The doll has two ids: 5 is its id as an item, 7 its IdDoll. Held things name their holder by
    // the 7.
    saved->SetId(5);
    ItemData start;
    start.IdDoll = 7;
    saved->ReadKindRecord(start);
    ItemDataController* cup = Cup("Cup", 6);
    ItemDataController* cake = Cup("Cake", 2);
    saved->UpdateAnimation(true);  // offered, then taken
    ASSERT_TRUE(saved->HoldingItem(*cup, true));
    // The link has two sides. HoldingItem fills the doll's, and the item's own fields are written
    // here so that its record names the hand and the holder.
    cup->IsHolding = true, cup->IsRightHand = true, cup->IdDollHolder = 7;
    saved->UpdateAnimation(false);
    ASSERT_TRUE(saved->HoldingItem(*cake, false));
    cake->IsHolding = true, cake->IsRightHand = false, cake->IdDollHolder = 7;
    const ItemData dollRecord = Room::BuildRecord(*saved);
    const ItemData cupRecord = Room::BuildRecord(*cup);
    const ItemData cakeRecord = Room::BuildRecord(*cake);
    EXPECT_EQ(dollRecord.Type_Anim, A::ALL_HAND);
    EXPECT_TRUE(cupRecord.IsHolding);
    EXPECT_EQ(cupRecord.IdDollHolder, 7);

    // The cake's template comes before the doll's, the cup's after it.
    ItemDataController* cakeBack = Cup("CakeBack", 2);
    // Reading the record finds no holder and fills no hand, but the cake keeps what it read, which
    // RestoreIntoHandOf uses below.
    cakeBack->ReadKindRecord(cakeRecord);
    EXPECT_EQ(cakeBack->CurrentDoll(), nullptr) << "its holder is not there yet";
    DollController* back = Restore(dollRecord, "Back");
    cakeBack->RestoreIntoHandOf(*back);  // what the doll does when it joins the room
    ItemDataController* cupBack = Cup("CupBack", 6);
    // The holder is present by now, so reading the record is enough to put the cup into the hand,
    // with no call to RestoreIntoHandOf.
    cupBack->ReadKindRecord(cupRecord);
    Frames(3);
    EXPECT_EQ(back->ItemHoldingRight(), cupBack);
    EXPECT_EQ(back->ItemHoldingLeft(), cakeBack);
    EXPECT_EQ(cupBack->GetNode().Parent(), back->RightHand());
    EXPECT_EQ(cakeBack->GetNode().Parent(), back->LeftHand());
    EXPECT_EQ(back->TypeAnim(), A::ALL_HAND);
    EXPECT_EQ(back->CurrentAnimation(), "Lift3");
    EXPECT_EQ(Saved(*back, dollRecord.Name), RoomSaveFile::RecordToJson(dollRecord).dump());
}

TEST_F(DollRecordTest, AHandSavedBusyWhoseThingIsGoneIsFreedOnTheFirstFrame) {
    struct Case { bool right; bool left; int acc; A anim; bool rightAfter; bool leftAfter; A animAfter; const char* pose; };
    // No item is made in this test, so a busy flag has nothing behind it and must fall. In the
    // third row accessory 3 fills the right hand by itself, so that hand stays busy and keeps the
    // Lift-R pose, while the other rows end at NONE in Lift4.
    for (const Case& c : std::vector<Case>{{true, false, 0, A::RIGHT_HAND, false, false, A::NONE, "Lift4"},
                                           {true, true, 0, A::ALL_HAND, false, false, A::NONE, "Lift4"},
                                           {true, false, 3, A::RIGHT_HAND, true, false, A::RIGHT_HAND, "Lift-R"},
                                           {false, true, 0, A::LEFT_HAND, false, false, A::NONE, "Lift4"}}) {
        ItemData r;
        r.IdDoll = 9;
        r.IsHoldedRight = c.right;
        r.IsHoldedLeft = c.left;
        r.IdAccHand = c.acc;
        r.Type_Anim = c.anim;
        DollController* doll = Restore(r, "Doll");
        Frames(2);
        EXPECT_EQ(doll->IsHoldedRightHand(), c.rightAfter) << int(c.anim) << " acc " << c.acc;
        EXPECT_EQ(doll->IsHoldedLeftHand(), c.leftAfter);
        EXPECT_EQ(doll->TypeAnim(), c.animAfter);
        EXPECT_EQ(doll->CurrentAnimation(), c.pose);
        world->DestroyImmediate(&doll->GetNode());
    }
}

TEST_F(DollRecordTest, AStageFlagLightsTheStageOnlyOverAStage) {
    struct Case { const char* tag; bool lit; };
    for (const Case& c : std::vector<Case>{{"Stage", true}, {"Stair", true}, {"GoRound", false}, {"Cage", false}}) {
        // The flag lives on the manager and the first two rows raise it, so without this reset the
        // rows that expect false would see the old true.
        manager->IsOnStage = false;
        engine::Node* prop = world->CreateNode(c.tag);
        prop->SetTag(c.tag);
        Item* item = prop->AddComponent<Item>();
        item->SetId(0);
        // IdParent 0 finds the prop because it is the single item in the list and has id 0.
        // Assigning a new list also drops the prop of the row before, which has the same id.
        manager->ListItem = {engine::Ref<Item>(item)};
        ItemData r;
        r.IdDoll = 3;
        r.IsStage = true;
        r.IdParent = 0;
        DollController* doll = Restore(r, "Doll");
        Frames(2);
        EXPECT_EQ(manager->IsOnStage, c.lit) << c.tag;
        EXPECT_TRUE(doll->IsStage()) << "the flag itself is kept";
    }
}

TEST_F(DollRecordTest, ACopyTakesTheLookButNotTheHands) {
    DollController* original = MakeDoll("Original");
    ItemData r;
    r.IdDoll = 4;
    r.IdDress = 7;
    r.IdDying = 12;
    r.IdHairColor = 1;
    r.IdHat = 2;
    r.IdEyes = 5;
    r.IdLipTick = 3;
    r.IdEmotion = 3;
    r.IsDressUp = true;
    original->ReadKindRecord(r);
    // The cup goes into the hand before the copy is made, so that a copied hand or busy flag would
    // show.
    Item* cup = Cup("Cup", 1);
    ASSERT_TRUE(original->HoldingItem(*cup, true));
    DollController* copy = MakeDoll("Copy");
    copy->SetDataDoll(*original);
    EXPECT_EQ(copy->IdDoll(), 4);
    EXPECT_EQ(copy->IdDress(), 7);
    EXPECT_EQ(copy->IdHair(), 12);
    EXPECT_EQ(copy->IdHairColor(), 1);
    EXPECT_EQ(copy->IdHat(), 2);
    EXPECT_EQ(copy->IdEmotion(), 3);
    EXPECT_EQ(copy->Combine()->Emotion, "Facial Expressions/Love/Love");
    EXPECT_FALSE(copy->IsHoldedRightHand()) << "busy flags and held items stay with the original";
    EXPECT_EQ(copy->ItemHoldingRight(), nullptr);
}

}  // namespace

namespace {

TEST_F(DollRecordTest, ARecordFromAnotherBuildWithoutLookIdsShowsTheDefaults) {
    ItemData r;  // a new record: emotion, dress and hair ids at -1
    r.IdDoll = 1;
    r.IdLipTick = 3;
    DollController* doll = Restore(r, "Doll");
    Frames(2);
    // Emotion -1 selects no face, so the face has to be built from lip 3, which gives Lips_03.
    EXPECT_EQ(doll->Combine()->Emotion, "Facial Expressions/Lips/Lips_03") << "not the composer's starting face";
    const auto& names = doll->Combine()->ComposedSkinNames();
    EXPECT_TRUE(Has(names, "Clothes Default/Clothes_01")) << "dress -1 counts as the default clothes";
    EXPECT_TRUE(Has(names, "Hair/Hair00/HairDefault_01a")) << "hair -1 counts as the default hair";
    EXPECT_EQ(doll->IdDress(), -1) << "and the file's value is kept";
}

}  // namespace
