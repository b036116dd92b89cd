/*
 * Runs GamesManager in the room fixture: painted-dress pictures on disk, the stored dress count
 * and index, the next-castle offer, room loading, and the static request slots; one test follows
 * tracking events into their files. Pictures are taken in at a manager's start-up, so those tests
 * store files and settings first and only then build a second manager. Dress ids start at 35 and
 * map to slots 0 to 13. The request slots are static and outlive a manager, so tests whose
 * handlers capture locals clear them at the end.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RoomFixture.h"
#include "core/UserData.h"
#include "engine/render/Material.h"
#include "engine/render/PngCodec.h"
#include "engine/store/Files.h"
#include "room/Room.h"
#include "sdk/SDKManager.h"
#include "engine/content/Registry.h"
#include "engine/scene/StateDump.h"
#include "props/ClosetManager.h"

namespace {

namespace fs = std::filesystem;

class GamesManagerTest : public RoomFixture {
protected:
    // The pixels are one flat value; tests tell pictures apart by size. The id must lie in 35..48,
    // since other ids have no path to save to.
    void WritePicture(int id, int w, int h) {
        fs::create_directories(_temp.Path() / "CaptureImage");
        // The cast comes first so that the whole product is computed in size_t and not in int.
        std::vector<uint8_t> rgba(size_t(w) * h * 4, 200);
        // A failed ASSERT in a helper leaves only the helper, so the calling test would carry on
        // without its picture.
        ASSERT_TRUE(engine::PngCodec::SaveFile(GamesManager::PicturePath(id), w, h, rgba));
    }
    // A second manager made after the stored settings and pictures are in place (the one of
    // the fixture already ran its start-up).
    GamesManager* FreshManager(int materials) {
        world->DestroyImmediate(&manager->GetNode());
        SingletonRegistry::ResetAllForTests();
        // The node is built outside the world so that the materials are listed before start-up
        // runs. Start-up puts the pictures onto them, and materials added after Adopt would come
        // too late.
        auto detached = std::make_unique<engine::Node>("GamesManager");
        auto* gm = detached->AddComponent<GamesManager>();
        for (int i = 0; i < materials; ++i) gm->ListMaterial().push_back(engine::Material::Create("Dress" + std::to_string(i)));
        // Ownership of the node moves to the world here; gm stays a plain pointer to the component
        // on it.
        world->Adopt(std::move(detached));
        manager = gm;  // the fixture's manager is gone; later steps use this one
        return gm;
    }
};

// Pictures sit in the slot of their dress id (id - 35): a missing 36 leaves its slot empty
// and never moves 37's picture onto material 1.
TEST_F(GamesManagerTest, PicturesOnDiskGoToTheSlotOfTheirDressId) {
    WritePicture(35, 40, 20);
    WritePicture(37, 30, 30);
    // The count is one past the last picture written, 37.
    UserData::SetDressDrawCount(38);
    GamesManager* gm = FreshManager(3);
    // One slot for each id from 35 to 48, filled or not. This is an ASSERT because the lines below
    // index into the list.
    ASSERT_EQ(gm->ListSpriteDressCustom.size(), 14u);
    EXPECT_EQ(gm->ListSpriteDressCustom[0]->Tex->Width(), 40);
    EXPECT_EQ(gm->ListSpriteDressCustom[1], nullptr);
    EXPECT_EQ(gm->ListSpriteDressCustom[2]->Tex->Width(), 30);
    EXPECT_FLOAT_EQ(gm->ListSpriteDressCustom[0]->PixelsPerUnit, 128);
    EXPECT_EQ(gm->ListSpriteDressCustom[0]->Pivot, (engine::Vec2{0.5f, 0.5f}));
    // The material must hold the sprite's own texture object, not another one of the same size.
    EXPECT_EQ(gm->ListMaterial()[0]->MainTexture(), gm->ListSpriteDressCustom[0]->Tex);
    EXPECT_EQ(gm->ListMaterial()[1]->MainTexture(), nullptr);
    EXPECT_EQ(gm->ListMaterial()[2]->MainTexture(), gm->ListSpriteDressCustom[2]->Tex);
}

TEST_F(GamesManagerTest, NoPictureIsReadAtThirtyFiveAndACorruptOneIsSkippedAndKeptAside) {
    WritePicture(35, 10, 10);
    // A picture 35 is on disk, yet with the count at 35 it must not be read; all 14 slots stay
    // null.
    UserData::SetDressDrawCount(35);
    GamesManager* gm = FreshManager(1);
    EXPECT_EQ(gm->ListSpriteDressCustom, std::vector<engine::SpritePtr>(14));

    fs::create_directories(_temp.Path() / "CaptureImage");
    { std::ofstream(GamesManager::PicturePath(36), std::ios::binary) << "\x89PNG\r\n torn"; }
    WritePicture(37, 12, 12);
    UserData::SetDressDrawCount(38);
    // Only two materials for a picture that belongs in slot 2: the sprite must still be loaded
    // though there is no material at that index.
    gm = FreshManager(2);
    ASSERT_EQ(gm->ListSpriteDressCustom.size(), 14u);
    EXPECT_EQ(gm->ListSpriteDressCustom[1], nullptr);
    EXPECT_EQ(gm->ListSpriteDressCustom[2]->Tex->Width(), 12);
    // The unreadable file is renamed, so it is gone under its old name and later start-ups find
    // nothing at 36.
    EXPECT_FALSE(fs::exists(GamesManager::PicturePath(36)));
    EXPECT_TRUE(fs::exists(GamesManager::PicturePath(36) + ".corrupt"));
    EXPECT_EQ(GamesManager::LoadSprite(""), nullptr);
    EXPECT_EQ(GamesManager::LoadSprite((_temp.Path() / "missing.png").string()), nullptr);
}

// Only 35..48 ever name a file or a slot; a count beyond 49 reads no further.
TEST_F(GamesManagerTest, PicturePathsAndSlotsExistOnlyForPaintedIds) {
    // 34 and 49 are the nearest ids outside the range, one at each end.
    for (int id : {34, 49, 0, -1, 100}) {
        EXPECT_EQ(GamesManager::PicturePath(id), "") << id;
        EXPECT_FALSE(manager->InstallPaintedDress(id, engine::Sprite::Create(engine::Texture::White()))) << id;
    }
    EXPECT_NE(GamesManager::PicturePath(48).find("CameraScreenShot48.png"), std::string::npos);
    // Null materials fill the other places; id 48 must reach index 48 - 35 = 13, the last one.
    manager->ListMaterial().assign(14, nullptr);
    manager->ListMaterial()[13] = engine::Material::Create("Dress13");
    auto picture = engine::Sprite::Create(engine::Texture::White());
    EXPECT_TRUE(manager->InstallPaintedDress(48, picture));
    EXPECT_EQ(manager->ListSpriteDressCustom[13], picture);
    EXPECT_EQ(manager->ListMaterial()[13]->MainTexture(), picture->Tex);
    ASSERT_EQ(manager->ListSpriteDressCustom.size(), 14u);
    UserData::SetDressDrawCount(70);
    WritePicture(48, 8, 8);
    // With 70 stored, reading still ends at 48, and the empty material list does not keep the
    // sprite from loading.
    EXPECT_EQ(FreshManager(0)->ListSpriteDressCustom[13]->Tex->Width(), 8);
}

TEST_F(GamesManagerTest, DrawDressIndexIsBroughtIntoThePaintedRange) {
    struct Case { int stored; int expected; };
    // Values above 48 become 35, values below 35 become 36, and both ends of the range stay: 49
    // gives 35, 34 gives 36, 48 stays 48.
    for (Case c : std::vector<Case>{{49, 35}, {20, 36}, {60, 35}, {34, 36}, {35, 35}, {48, 48}, {40, 40}}) {
        UserData::SetIndexDrawDress(c.stored);
        // No index is negative, so -1 left here would show that the handler was never called.
        int loaded = -1;
        GamesManager::LoadDress.Set([&](int index) { loaded = index; });
        manager->LoadDataDrawDress();
        EXPECT_EQ(UserData::IndexDrawDress(), c.expected) << c.stored;
        EXPECT_EQ(loaded, c.expected);
    }
    GamesManager::LoadDress.Clear();
}

TEST_F(GamesManagerTest, NextCastleIsOfferedOnExactCountsWhileOneCastleWasEntered) {
    manager->RoomData = {engine::TemplateRef("Rooms/Room00")};
    manager->LoadDataRoom(0);
    ASSERT_TRUE(manager->CurrentRoom);
    struct Case { int castles; int dolls; int unlocked; bool offered; };
    // The offer needs exactly 3 dolls and exactly 1 unlocked item, with at most one castle
    // entered: 4 dolls or 2 unlocked items are as wrong as too few.
    const std::vector<Case> cases = {
        {1, 3, 1, true}, {0, 3, 1, true}, {2, 3, 1, false}, {1, 2, 1, false},
        {1, 4, 1, false}, {1, 3, 0, false}, {1, 3, 2, false},
    };
    for (const Case& c : cases) {
        UserData::SetCountClickCastle(c.castles);
        UserData::SetCountDollDressUp(c.dolls);
        UserData::SetCountItemUnLock(c.unlocked);
        int offers = 0;
        GamesManager::ShowNextCastle.Set([&] { ++offers; });
        manager->CheckShowNextCastle();
        EXPECT_EQ(offers, c.offered ? 1 : 0) << c.castles << " " << c.dolls << " " << c.unlocked;
    }
    GamesManager::ShowNextCastle.Clear();
}

TEST_F(GamesManagerTest, StaticRequestsHoldOneHandler) {
    std::vector<std::string> calls;
    GamesManager::DressUpSelectedDoll.Set([&](int id) { calls.push_back("first " + std::to_string(id)); });
    // Set replaces the handler instead of adding one, so Invoke(4) reaches only the second.
    GamesManager::DressUpSelectedDoll.Set([&](int id) { calls.push_back("second " + std::to_string(id)); });
    GamesManager::DressUpSelectedDoll.Invoke(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"second 4"}));
    GamesManager::DressUpSelectedDoll.Clear();
    GamesManager::DressUpSelectedDoll.Invoke(5);
    GamesManager::DrawDress.Invoke();  // nothing installed: nothing happens
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GamesManagerTest, LoadingACastleMarksTheFirstTowerAndReplacesTheRoom) {
    manager->RoomData = {engine::TemplateRef("Rooms/Room00")};
    engine::Node* parent = world->CreateNode("RoomParent");
    manager->SetRoomParent(parent);
    int destroyed = 0;
    GamesManager::DestroyDataSelectRoom.Set([&] { ++destroyed; });
    manager->LoadDataRoom(0);
    EXPECT_EQ(UserData::FirstTimeTower(), 1);
    EXPECT_TRUE(manager->IsLoading);
    // The request goes out on the first load too, when no earlier room exists.
    EXPECT_EQ(destroyed, 1);
    manager->LoadDataRoom(0);
    EXPECT_EQ(parent->ChildCount(), 1u) << "the previous room is gone";
    // The same castle was loaded twice; a list that kept the first room's items would be longer.
    EXPECT_EQ(manager->ListItem.size(), 12u);
    manager->ActiveCurrentRoom(false);
    EXPECT_FALSE(manager->CurrentRoom->GetNode().ActiveSelf());
    EXPECT_FALSE(cameraController->IsDragCamera);
    GamesManager::DestroyDataSelectRoom.Clear();
}

TEST_F(RoomFixture, EventsReachTheRecordersFilesAndDump) {
    StartAnalytics();
    PellimarSDK::SDKManager::AddTrackingEvent("Castle_Choose_1");
    PellimarSDK::SDKManager::PushAFEvent("af_inters_displayed");
    PellimarSDK::SDKManager::PushAFEvent("completed_level_3", {{"level", "3"}});
    const auto dump = engine::StateDump::Collect();
    ASSERT_EQ(dump["analytics"].size(), 1u);
    EXPECT_EQ(dump["analytics"][0]["name"], "Castle_Choose_1");
    ASSERT_EQ(dump["attribution"].size(), 2u);
    // An event pushed without values is dumped with an empty object, not null.
    EXPECT_TRUE(dump["attribution"][0]["values"].is_object() && dump["attribution"][0]["values"].empty());
    EXPECT_EQ(dump["attribution"][1]["values"]["level"], "3");
    auto lines = engine::Files::ReadFile(_temp.Path() / "attribution.jsonl");
    ASSERT_TRUE(lines);
    // Each event is one line ending in a newline, so the text up to the first newline parses on
    // its own.
    EXPECT_EQ(std::count(lines->begin(), lines->end(), '\n'), 2);
    auto first = nlohmann::json::parse(lines->substr(0, lines->find('\n')));
    EXPECT_EQ(first["name"], "af_inters_displayed");
    EXPECT_TRUE(first["time"].is_number());
    EXPECT_TRUE(fs::exists(_temp.Path() / "analytics.jsonl"));
}

// The wardrobe is reached by its registered class name, never by its type.
TEST_F(GamesManagerTest, PropsAreReachedByClassNameWhenTheCastleHasThem) {
    manager->ShowScollHand();  // no closet in this castle: nothing happens
    engine::Node* node = world->CreateNode("Closet");
    engine::Node* hand = world->CreateNode("Hand", node);
    // The hand starts hidden, so seeing it shown proves that the call reached the closet.
    hand->SetActive(false);
    auto* closet = node->AddComponent<ClosetManager>();
    closet->SetParts(nullptr, hand);
    manager->ShowScollHand();
    EXPECT_TRUE(closet->IsHandShown());
    closet->DisActiveHand();
    closet->GetNode().SetActive(false);  // an inactive prop is not asked
    manager->ShowScollHand();
    EXPECT_FALSE(closet->IsHandShown());
}

}  // namespace
