/*
 * Checks a room's way to disk and back: items are built from templates or from Room00.json,
 * changed, saved, and compared after the room is opened again. The tests share the fixture's
 * manager, world and temporary folder, and plant or read the save file there directly to stand in
 * for earlier sessions. Most follow one order: open, change items or records, save or write the
 * file, close with ResetRoomParent, open again. Others cover unreadable files, interrupted or
 * refused writes, app pause and quit, and the state dump.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RoomFixture.h"
#include "dolls/DollController.h"
#include "dolls/ItemDataController.h"
#include "dolls/ItemEatable.h"
#include "dolls/ItemHairDying.h"
#include "dolls/LipItem.h"
#include "engine/scene/AppEvents.h"
#include "engine/scene/AutomationHooks.h"
#include "engine/scene/StateDump.h"
#include "engine/store/Files.h"
#include "room/Room.h"
#include "room/RoomSaveFile.h"
#include "support/FileSizeLimit.h"
#include "support/RawFile.h"
#include "support/WriterGate.h"

namespace {

namespace fs = std::filesystem;

class RoomLoadTest : public RoomFixture {
protected:
    // The base SetUp has to run first: it resets the singletons and fetches the manager that the
    // next line writes to. Room00 becomes the only entry, so index 0 is the room each test opens.
    void SetUp() override {
        RoomFixture::SetUp();
        manager->RoomData = {engine::TemplateRef("Rooms/Room00")};
    }

    // Each opening builds a new Room, so a Room or Item pointer taken before closing must be
    // fetched again afterwards.
    Room* Open() {
        manager->LoadDataRoom(0);
        Frames(12);  // past the 0.1 s parenting delay
        return manager->CurrentRoom.Get();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick();
    }
    fs::path SaveFile() const { return _temp.Path() / "Room00.json"; }
    // ASSERT_TRUE returns from this helper only; a failed write is recorded, but the calling test
    // runs on.
    void WriteFile(const std::string& text) { ASSERT_TRUE(engine::Files::AtomicWrite(SaveFile(), text)); }
    // A helper that returns a value cannot use ASSERT, so failures are recorded with EXPECT. A
    // missing file is parsed as empty text, and text that does not parse gives an empty AllData.
    AllData ReadBack() {
        auto text = engine::Files::ReadFile(SaveFile());
        EXPECT_TRUE(text);
        auto data = RoomSaveFile::Parse(text ? *text : "");
        EXPECT_TRUE(data);
        return data ? *data : AllData{};
    }
    // Writes `records` as the room's file and opens the room again from it.
    Room* ReopenWith(const std::vector<ItemData>& records) {
        // The file is written while the old room is still open, so closing that room must not save
        // it: its live items would replace the records under test.
        AllData file;
        file.AllStoredData = records;
        WriteFile(RoomSaveFile::Serialize(file));
        manager->ResetRoomParent();
        return Open();
    }
    // Ids double as positions in ListItems; at() throws on an id past the end instead of reading
    // beyond the list.
    Item* At(Room& room, int id) { return room.ListItems.at(id).Get(); }
    // Gives tests a full set of valid records to edit, so that only the fields they change differ
    // from a real save. Every reference is dereferenced, so all items must still be alive.
    std::vector<ItemData> Records(Room& room) {
        std::vector<ItemData> out;
        for (auto& ref : room.ListItems) out.push_back(Room::BuildRecord(*ref));
        return out;
    }
};

TEST_F(RoomLoadTest, FirstVisitBuildsEveryItemFromItsTemplate) {
    Room* room = Open();
    ASSERT_TRUE(room);
    ASSERT_EQ(room->ListItems.size(), 12u);
    // Opening alone writes nothing; the file appears only once a save is asked for.
    EXPECT_FALSE(fs::exists(SaveFile()));
    // Ids 0 to 10 only: the toy, id 11, takes its layer from the table it is attached to and is
    // checked separately below.
    struct Case { int id; int layer; };
    // Template layers through the height bands: BG 250 -> 190 (no height rule for BG), Table y -1,
    // Plate y 1, Doll y -2.5, Lipstick y 12, Dye y 5 (kept), Cake y 16.5, Cup y -0.4, Ball 200 kept.
    for (Case c : std::vector<Case>{{0, 190}, {1, 60}, {2, 20}, {3, 80}, {4, 120}, {5, 44}, {6, 40}, {7, 40},
                                    {8, 56}, {9, 200}, {10, 66}}) {
        EXPECT_EQ(At(*room, c.id)->IndexLayer, c.layer) << At(*room, c.id)->GetNode().Name();
        EXPECT_EQ(At(*room, c.id)->Id(), c.id);
    }
    // The toy's template names the table as parent: attached after 0.1 s, one layer above it.
    Item* toy = At(*room, 11);
    EXPECT_EQ(toy->GetNode().Parent(), &At(*room, 1)->GetNode());
    EXPECT_EQ(toy->IndexLayer, 61);
    ASSERT_EQ(manager->ListDolls.size(), 1u);
    auto* doll = dynamic_cast<DollController*>(manager->ListDolls[0].Get());
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(doll->IdDoll(), 7);
    EXPECT_EQ(manager->ListItem.size(), 12u);
}

TEST_F(RoomLoadTest, ParentingWaitsATenthOfASecond) {
    // Calls LoadDataRoom directly because Open would tick past the delay. Three ticks must fall
    // short of 0.1 s and nine must pass it; with 1/60 s frames that is 0.05 s and 0.15 s.
    manager->LoadDataRoom(0);
    Room* room = manager->CurrentRoom.Get();
    ASSERT_TRUE(room);
    Item* toy = At(*room, 11);
    EXPECT_NE(toy->GetNode().Parent(), &At(*room, 1)->GetNode());
    Frames(3);
    EXPECT_NE(toy->GetNode().Parent(), &At(*room, 1)->GetNode());
    Frames(6);
    EXPECT_EQ(toy->GetNode().Parent(), &At(*room, 1)->GetNode());
}

TEST_F(RoomLoadTest, EveryRecordFieldSurvivesSaveAndLoad) {
    Room* room = Open();
    std::vector<ItemData> written = Records(*room);
    for (size_t i = 0; i < written.size(); ++i) {
        ItemData& r = written[i];
        // Values are derived from the index so that a dropped field or one taken from a
        // neighbouring record shows up. Record 4, for example, gets position {0, 4.3, -0.4}, scale
        // {1.04, 0.96, 1}, layer 22, level 1 and StepEgg 5.
        const float f = static_cast<float>(i);
        r.Position = {f * 0.25f - 1, f + 0.3f, -f * 0.1f};
        r.Scale = {1 + f * 0.01f, 1 - f * 0.01f, 1};
        r.LayerId = 10 + static_cast<int>(i) * 3;
        r.IsDrag = i % 2 == 0;
        // The table, record 1, ends at level 4, above the 0 to 2 of all the others, including the
        // toy that rests on it with level 2.
        r.Level = static_cast<int>(i % 3) + (i == 1 ? 3 : 0);
        r.StepEgg = static_cast<int>(i) + 1;
        r.IsMoveTrain = i % 3 == 0;
    }
    written[11].IdParent = 1;
    written[1].Scale = {1, 1, 1};  // a child's local scale is relative to its table's
    // The table's layer is 13, so the toy's becomes 14 in place of the 43 the loop gave it. With
    // any other value the saved layer would differ from the written one.
    written[11].LayerId = written[1].LayerId + 1;  // re-layered on its table after loading
    ItemData& doll = written[3];
    doll.Type_Emotion = Configs::TYPE_EMOTION::WINK; doll.IdEmotion = 2; doll.IdEyes = 3; doll.IdAccHand = 8;
    doll.IdHat = 4; doll.IdLipTick = 5; doll.IdDying = 6; doll.IdDress = 12; doll.IdDoll = 7; doll.IsDressUp = true;
    doll.IdHairColor = 2; doll.IsHoldedRight = true; doll.IsHoldedLeft = false; doll.IsStage = true;
    // The angle of -350 must come back as written, not as the equivalent 10, because the records
    // are compared as text.
    doll.Type_Anim = Configs::TYPE_ANIM_DOLL::RIGHT_HAND; doll.IsOnTrain = true; doll.Rotation = {0, 0, -350};
    // Holder ids become 44 to 47 while the room's only doll has 7. The holding fields must survive
    // the next save even though no hand takes the item.
    for (int held : {4, 5, 6, 7}) {
        written[held].IsHolding = true;
        written[held].IsRightHand = held % 2 == 0;
        written[held].IdDollHolder = 40 + held;  // no such doll: the item stays free
        written[held].Scale = {1, 1, 1};          // an item offered to a hand is unscaled
    }
    written[4].IdLipTick = 9;
    written[5].IdDying = 3;
    written[6].IdSpriteFlour = 2; written[6].StepFlour = 4; written[6].IsEatable = false;
    AllData file;
    file.AllStoredData = written;
    WriteFile(RoomSaveFile::Serialize(file));

    manager->ResetRoomParent();
    room = Open();
    ASSERT_TRUE(room);
    // The doll's stage flag comes back, but no stage is under it: the stage stays dark.
    EXPECT_FALSE(manager->IsOnStage);
    manager->SaveDataRoom();
    const AllData back = ReadBack();
    ASSERT_EQ(back.AllStoredData.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        const ItemData& a = written[i];
        const ItemData& b = back.AllStoredData[i];
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(a.Position[k], b.Position[k], 1e-4) << i;
            EXPECT_NEAR(a.Scale[k], b.Scale[k], 1e-6) << i;
        }
        // Position and scale pass through scene transforms and may round, so they were compared
        // with a tolerance above. They are blanked in copies here, and the JSON text then compares
        // the remaining written fields exactly.
        ItemData aa = a, bb = b;
        aa.Position = bb.Position = {};
        aa.Scale = bb.Scale = {};
        EXPECT_EQ(RoomSaveFile::RecordToJson(aa).dump(), RoomSaveFile::RecordToJson(bb).dump()) << "record " << i;
    }
}

TEST_F(RoomLoadTest, ChildOfAScaledReceiverKeepsItsSizeVisitAfterVisit) {
    Room* room = Open();
    At(*room, 1)->GetNode().SetLocalScale({1.25f, 1.25f, 1});  // a receiver drawn larger, as the sofa is
    // Taken after the table was enlarged and with the toy already attached, so the world scale
    // includes the 1.25.
    const engine::Vec3 worldScale = At(*room, 11)->GetNode().LossyScale();
    const engine::Vec3 localScale = At(*room, 11)->GetNode().LocalScale();
    // Several visits, because a mix-up of local and world scale would compound: a factor of 1.25
    // grows to about 1.56 and then 1.95.
    for (int visit = 0; visit < 3; ++visit) {
        manager->SaveDataRoom();
        room = Open();
        const engine::Node& toy = At(*room, 11)->GetNode();
        ASSERT_EQ(toy.Parent(), &At(*room, 1)->GetNode());
        EXPECT_NEAR(toy.LossyScale().x, worldScale.x, 1e-5) << "visit " << visit;
        EXPECT_NEAR(toy.LocalScale().y, localScale.y, 1e-5) << "visit " << visit;
    }
}

TEST_F(RoomLoadTest, TenRecordsForTwelveTemplates) {
    Room* room = Open();
    std::vector<ItemData> records = Records(*room);
    // Drops the records of items 10 and 11. The rest share one position, so an item's place tells
    // whether it came from the file or from its template.
    records.resize(10);
    for (auto& r : records) r.Position = {2.5f, -4, 0};
    AllData file;
    file.AllStoredData = records;
    WriteFile(RoomSaveFile::Serialize(file));
    manager->ResetRoomParent();
    room = Open();
    ASSERT_EQ(room->ListItems.size(), 12u);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(At(*room, i)->GetNode().Position().x, 2.5f) << i;
    EXPECT_FLOAT_EQ(At(*room, 10)->GetNode().Position().y, 20) << "fresh from its template";
    EXPECT_EQ(At(*room, 11)->GetNode().Parent(), &At(*room, 1)->GetNode()) << "fresh, with its template's parent";
    manager->SaveDataRoom();
    // The next save fills the short file up to one record per item.
    EXPECT_EQ(ReadBack().AllStoredData.size(), 12u);
}

TEST_F(RoomLoadTest, MalformedFileIsKeptAsideAndTheRoomStartsFromTemplates) {
    // Ends inside the Position array, as a write stopped halfway would.
    const std::string broken = "{\"AllStoredData\": [ {\"Id\": 0, \"Position\": [1, 2";
    WriteFile(broken);
    Room* room = Open();
    ASSERT_TRUE(room);
    const fs::path aside = SaveFile().string() + ".corrupt";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(*engine::Files::ReadFile(aside), broken);
    // The broken file is moved aside, not copied, so the room's own name is free for the next
    // save.
    EXPECT_FALSE(fs::exists(SaveFile()));
    EXPECT_EQ(At(*room, 3)->IndexLayer, 80) << "built from its template";
    manager->SaveDataRoom();
    EXPECT_EQ(ReadBack().AllStoredData.size(), 12u);
    EXPECT_EQ(*engine::Files::ReadFile(aside), broken) << "the player's old file is untouched";
}

// Files that would cost the loader more than any real room file: refused before parsing,
// kept aside like any unreadable file.
TEST_F(RoomLoadTest, OversizedOrDeeplyNestedFilesAreKeptAsideUnparsed) {
    const std::string padding(RoomSaveFile::MAX_FILE_BYTES, ' ');
    // Each text is costly in its own way: about a million open brackets, a valid 21-character
    // document pushed over the size limit by trailing spaces alone, and a short well-formed one
    // that is merely nested too deeply.
    for (const std::string& text : {std::string(1 << 20, '['), "{\"AllStoredData\": []}" + padding,
                                    std::string("{\"AllStoredData\": [[[[[[[[]]]]]]]]}")}) {
        SCOPED_TRACE(text.substr(0, 30));
        // Clears the previous round's copy, so that finding one below proves this text was set
        // aside. Removing a file that is not there is no error.
        fs::remove(SaveFile().string() + ".corrupt");
        WriteFile(text);
        // From the second round on, the previous room is still open here. Loading has to replace
        // it without saving it over the text just written.
        Room* room = Open();
        ASSERT_TRUE(room);
        EXPECT_TRUE(fs::exists(SaveFile().string() + ".corrupt"));
        EXPECT_FALSE(fs::exists(SaveFile()));
        EXPECT_EQ(At(*room, 3)->IndexLayer, 80) << "built from its template";
    }
}

TEST_F(RoomLoadTest, SaveCutShortLeavesTheOldFileWhole) {
    Room* room = Open();
    At(*room, 2)->GetNode().SetPosition({2, 3, 0});
    manager->SaveDataRoom();
    const std::string good = *engine::Files::ReadFile(SaveFile());
    // A crash in the middle of the next save: only its temporary file is torn.
    { std::ofstream(SaveFile().string() + engine::Files::TEMP_MARK + "a1b2c3") << good.substr(0, good.size() / 2); }
    manager->ResetRoomParent();
    room = Open();
    EXPECT_FLOAT_EQ(At(*room, 2)->GetNode().Position().x, 2);
    EXPECT_FLOAT_EQ(At(*room, 2)->GetNode().Position().y, 3);
    // The torn temporary file is cleaned up by now, and it was not mistaken for a damaged room
    // file.
    EXPECT_FALSE(fs::exists(SaveFile().string() + engine::Files::TEMP_MARK + "a1b2c3"));
    EXPECT_FALSE(fs::exists(SaveFile().string() + ".corrupt"));
}

TEST_F(RoomLoadTest, OpenRoomIsSavedWhenTheAppQuitsOrGoesToTheBackground) {
    Room* room = Open();
    At(*room, 2)->GetNode().SetPosition({1.5f, 2, 0});
    engine::AppEvents::Pause().Emit(true);
    ASSERT_TRUE(fs::exists(SaveFile()));
    EXPECT_FLOAT_EQ(ReadBack().AllStoredData[2].Position[0], 1.5f);
    // Moved between the two signals so that a save on resume would show as -1.5 in the file.
    At(*room, 2)->GetNode().SetPosition({-1.5f, 2, 0});
    engine::AppEvents::Pause().Emit(false);
    EXPECT_FLOAT_EQ(ReadBack().AllStoredData[2].Position[0], 1.5f) << "coming back saves nothing";
    engine::AppEvents::Quit().Emit();
    EXPECT_FLOAT_EQ(ReadBack().AllStoredData[2].Position[0], -1.5f);
    manager->ResetRoomParent();
    // Removed only after the room is closed: a listener left behind would then give itself away by
    // creating the file again.
    fs::remove(SaveFile());
    engine::AppEvents::Quit().Emit();
    EXPECT_FALSE(fs::exists(SaveFile())) << "a closed room no longer listens";
}

// A save takes the room as it is when asked, though the disk gets it later; leaving the room
// waits until it is there, and the next visit finds it.
TEST_F(RoomLoadTest, ASaveKeepsTheRoomAsItWasAskedAndLeavingWaitsForIt) {
    Room* room = Open();
    WriterGate gate;  // the disk is busy with something else
    engine::BackgroundWriter::Shared().Write(_temp.Path() / "busy.png", gate.Holding("png"));
    // The writer must already be inside the held job before the save is asked for, so that the
    // save is sure to queue behind it.
    gate.WaitInside();
    At(*room, 2)->GetNode().SetPosition({1.5f, 2, 0});
    const auto saved = room->SaveAllData();
    At(*room, 2)->GetNode().SetPosition({-3, 2, 0});  // after the save: not in it
    EXPECT_FALSE(fs::exists(SaveFile())) << "the frame did not wait for the disk";
    // ResetRoomParent blocks this thread until the save is written, so the gate has to be opened
    // from another one; otherwise the wait would never end.
    std::thread opener = gate.OpenSoon();
    manager->ResetRoomParent();
    // Read before the join and before saved.get(), so only the wait inside ResetRoomParent can
    // account for the file being there.
    const auto data = RoomSaveFile::Parse(ReadRaw(SaveFile()));
    // Joined before the ASSERT below, which may return early: destroying a thread that is still
    // joinable ends the whole program.
    opener.join();
    ASSERT_TRUE(data) << "leaving the room waits for its file";
    EXPECT_FLOAT_EQ(data->AllStoredData[2].Position[0], 1.5f);
    EXPECT_TRUE(saved.get());
    room = Open();
    EXPECT_FLOAT_EQ(At(*room, 2)->GetNode().Position().x, 1.5f);
}

// A save the disk refuses is reported as failed, and the earlier file is kept.
TEST_F(RoomLoadTest, ASaveTheDiskRefusesIsReportedAndTheEarlierFileKept) {
    Room* room = Open();
    // Waiting on the result makes sure the earlier file is complete before it is read for
    // comparison.
    ASSERT_TRUE(room->SaveAllData().get());
    const auto earlier = engine::Files::ReadFile(SaveFile());
    At(*room, 2)->GetNode().SetPosition({4, 4, 0});
    {
        FileSizeLimit full(8);  // the disk takes no more
        // get() must be called inside this block, because the write happens later in the
        // background and the limit has to be in force until it has failed.
        EXPECT_FALSE(room->SaveAllData().get());
    }
    EXPECT_EQ(engine::Files::ReadFile(SaveFile()), earlier);
}

TEST_F(RoomLoadTest, HeldItemGoesBackIntoItsDollsHand) {
    Room* room = Open();
    std::vector<ItemData> records = Records(*room);
    records[7].IsHolding = true;
    records[7].IsRightHand = true;
    // IdDollHolder is matched against the doll's IdDoll, 7, not against its item id, which is 3.
    // The cup's own id happens to be 7 as well.
    records[7].IdDollHolder = 7;  // the doll (item 3) is restored before the cup (item 7)
    records[6].IsHolding = true;
    records[6].IsEatable = true;
    records[6].IdDollHolder = 7;
    room = ReopenWith(records);
    auto* doll = dynamic_cast<DollController*>(At(*room, 3));
    Item* cup = At(*room, 7);
    ASSERT_TRUE(doll);
    EXPECT_EQ(doll->ItemHoldingRight(), cup);
    EXPECT_TRUE(doll->IsHoldedRightHand());
    EXPECT_TRUE(cup->IsDollHolding);
    EXPECT_EQ(cup->GetNode().Parent(), &doll->GetNode());
    EXPECT_EQ(cup->IndexLayer, doll->IndexLayer + 1);
    EXPECT_FALSE(At(*room, 6)->GetNode().ActiveSelf()) << "held food already eaten is hidden";
}

// Food eaten in play stays eaten after a restart, wherever it was eaten; a bite that leaves
// some of it keeps it there, at its step.
TEST_F(RoomLoadTest, FoodEatenInPlayIsStillGoneAfterARestart) {
    struct Case {
        const char* name;
        int idParent;    // the item it rests on (-1: none)
        bool held;       // in the doll's right hand when eaten
        int stepSprites; // bitten pictures: bites before it is eaten up
        int bites;
        bool eatenUp;
    };
    // With two bitten pictures the first two bites each show one and the third eats the food up;
    // with none, the first bite finishes it. The last case stops after one bite, so the food must
    // stay in the hand.
    const Case cases[] = {
        {"one-bite food off the table", 1, false, 0, 1, true},
        {"one-bite food lying free", -1, false, 0, 1, true},
        {"bitten food off the table, eaten up", 1, false, 2, 3, true},
        {"one-bite food from a hand", -1, true, 0, 1, true},
        {"bitten food from a hand, one bite of three", -1, true, 2, 1, false},
    };
    // A 4 x 4 picture at four bytes a pixel takes the 64 bytes given here.
    const auto bitten = engine::Sprite::Create(engine::Texture::FromPixels(4, 4, std::vector<uint8_t>(64, 200)), 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(SaveFile());
        Room* room = Open();
        // The room is opened once just to obtain valid records; the food's starting place is then
        // set in them and loaded through the file.
        std::vector<ItemData> records = Records(*room);
        records[6].IdParent = c.idParent;
        records[6].StepFlour = 0;
        records[6].IsHolding = c.held;
        records[6].IsRightHand = c.held;
        records[6].IdDollHolder = c.held ? 7 : -1;
        room = ReopenWith(records);

        auto* doll = dynamic_cast<DollController*>(At(*room, 3));
        auto* food = dynamic_cast<ItemEatable*>(At(*room, 6));
        ASSERT_TRUE(doll && food);
        // Confirms the starting place the case names, since a food left lying free would make the
        // later checks pass for the wrong reason.
        if (c.held) ASSERT_EQ(doll->ItemHoldingRight(), food);
        if (c.idParent >= 0) ASSERT_EQ(food->GetNode().Parent(), &At(*room, c.idParent)->GetNode());
        // The pictures are given to this object only. The reopened food is a new object, so its
        // step and eaten state have to come from the file.
        food->SetStepSprites(std::vector<engine::SpritePtr>(c.stepSprites, bitten));
        for (int i = 0; i < c.bites; ++i) food->Bite(*doll);
        ASSERT_EQ(food->IsEated, c.eatenUp);
        ASSERT_EQ(food->GetNode().ActiveSelf(), !c.eatenUp);
        // Quit has to come before the room is closed, because a closed room no longer listens and
        // the bites would not be saved.
        engine::AppEvents::Quit().Emit();
        manager->ResetRoomParent();

        room = Open();
        doll = dynamic_cast<DollController*>(At(*room, 3));
        food = dynamic_cast<ItemEatable*>(At(*room, 6));
        ASSERT_TRUE(doll && food);
        EXPECT_EQ(food->IsEated, c.eatenUp);
        EXPECT_EQ(food->GetNode().ActiveSelf(), !c.eatenUp) << "eaten food does not come back";
        // Food eaten up keeps the number of its pictures as its step: 2 after three bites, 0 for
        // one-bite food. The half-eaten one stays at 1.
        EXPECT_EQ(food->Step, c.eatenUp ? c.stepSprites : c.bites);
        EXPECT_EQ(doll->IsHoldedRightHand(), c.held && !c.eatenUp);
        if (c.eatenUp) {
            EXPECT_EQ(food->IdParent, Item::NO_ID);
            if (c.idParent >= 0) {
                // Being hidden is not enough: the eaten food must also have left the table's child
                // list, or it would still count as resting there.
                const auto& under = At(*room, c.idParent)->ListChild();
                EXPECT_EQ(std::find(under.begin(), under.end(), engine::Ref<Item>(food)), under.end());
            }
        }
        manager->ResetRoomParent();
    }
}

TEST_F(RoomLoadTest, ItemGoneDuringPlayKeepsItsSlotInTheFile) {
    Room* room = Open();
    const ItemData dollBefore = Room::BuildRecord(*At(*room, 3));
    // Records are matched to templates by position. If the destroyed plate were simply skipped,
    // the doll's record would slide into slot 2 and each later one would land on the wrong
    // template.
    world->DestroyImmediate(&At(*room, 2)->GetNode());
    manager->SaveDataRoom();
    const AllData back = ReadBack();
    ASSERT_EQ(back.AllStoredData.size(), 12u);
    EXPECT_EQ(back.AllStoredData[2].Name, "Plate");
    EXPECT_EQ(back.AllStoredData[3].Name, "Doll");
    EXPECT_EQ(back.AllStoredData[3].IdDoll, dollBefore.IdDoll);
}

TEST_F(RoomLoadTest, DumpAndItemTargetsFollowTheOpenRoom) {
    // With no room open the dump still has a room entry, but it is null.
    EXPECT_TRUE(engine::StateDump::Collect()["room"].is_null());
    Room* room = Open();
    const auto dump = engine::StateDump::Collect()["room"];
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["index"], 0);
    ASSERT_EQ(dump["items"].size(), 12u);
    EXPECT_EQ(dump["items"][1]["name"], "Table");
    EXPECT_EQ(dump["items"][1]["physicsLayer"], "Layer2");
    // Children and parents are given as item ids, so the table lists 11 and the toy names 1.
    EXPECT_EQ(dump["items"][1]["children"], nlohmann::ordered_json::array({11}));
    EXPECT_EQ(dump["items"][11]["parent"], 1);
    ASSERT_EQ(dump["dolls"].size(), 1u);
    EXPECT_EQ(dump["dolls"][0]["idDoll"], 7);
    // ItemPosition() hands back the hook itself, which is then called with an item id. Id 12 is
    // one past the last item, so it must give no position.
    auto pos = engine::AutomationHooks::ItemPosition()(2);
    ASSERT_TRUE(pos);
    EXPECT_FLOAT_EQ(pos->x, At(*room, 2)->GetNode().Position().x);
    EXPECT_FALSE(engine::AutomationHooks::ItemPosition()(12));
}

}  // namespace
