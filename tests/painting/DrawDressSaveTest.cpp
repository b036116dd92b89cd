
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "PaintingFixture.h"
#include "engine/store/Files.h"
#include "engine/store/Settings.h"
#include "painting/PictureWriter.h"
#include "support/FileSizeLimit.h"
#include "support/RawFile.h"

namespace {

namespace fs = std::filesystem;

class DrawDressSaveTest : public PaintingFixture {
protected:
    // Paints a stroke on the skirt and presses Save; returns what the save called back.
    DrawDress* PaintAndSave() {
        DrawDress* screen = PaintAndPressSave();
        if (screen) FinishSave();
        return screen;
    }
    // The same up to the press: the save is under way.
    DrawDress* PaintAndPressSave() {
        DrawDress* screen = OpenScreen();
        if (!screen) return nullptr;
        const engine::Vec2 skirt = PartCentre("Skirt");
        Stroke(skirt, skirt + engine::Vec2{0.3f, 0});
        screen->OnClickSaveDress();
        return screen;
    }
    // The capture, the write on the worker, then the frames that install the picture and
    // call the screen back.
    void FinishSave() {
        Frames(2);
        draw->WaitForPicture();
        Frames(2);
    }
    void Leave(DrawDress* screen) {
        screen->OnClickBack();
        Frames(2);
    }
    const std::vector<std::string>& LiveToasts() const { return navigator->Toasts; }
    static void WritePicture(int id, int side) {
        fs::create_directories(fs::path(GamesManager::PicturePath(id)).parent_path());
        ASSERT_TRUE(engine::PngCodec::SaveFile(GamesManager::PicturePath(id), side, side,
                                               std::vector<uint8_t>(size_t(side) * side * 4, 90)));
    }
};

// The saved picture is the square of its template's frame: its side, and where the dress
// lands in it, follow the four framing lists.
struct FramingCase {
    int id;
    int side;
};

class SaveFramingTest : public DrawDressSaveTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(SaveFramingTest, TheSavedPictureIsFramedPerTemplate) {
    const FramingCase c = GetParam();
    UserData::SetIndexDrawDress(c.id);
    DrawDress* screen = PaintAndSave();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsClickSave());
    EXPECT_EQ(UserData::IndexDrawDress(), c.id + 1);
    EXPECT_EQ(UserData::DressDrawCount(), 36);  // raised once, from 35
    auto picture = engine::PngCodec::LoadFile(GamesManager::PicturePath(c.id));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), c.side);
    EXPECT_EQ(picture->Height(), c.side);
    const size_t slot = size_t(c.id - 35);
    ASSERT_NE(games->ListSpriteDressCustom[slot], nullptr);
    EXPECT_EQ(games->ListMaterial()[slot]->MainTexture(), games->ListSpriteDressCustom[slot]->Tex);
    // The painted skirt centre, through the template's camera frame.
    const int i = c.id - 35;
    const float size = draw->ListSizeCamera[i], x = draw->listPosCamX[i], y = draw->listPosCam[i];
    const engine::Vec2 skirt = PartCentre("Skirt");
    const float scale = 256.0f / size, offset = (512 - c.side) / 2;
    const int px = int(256 + (skirt.x - x) * scale - offset), py = int(256 - (skirt.y - 1 - y) * scale - offset);
    const auto pixels = engine::PngCodec::PixelsOf(*picture);
    const size_t at = (size_t(py) * c.side + px) * 4;
    ASSERT_LT(at + 3, pixels.size());
    EXPECT_TRUE(Near({pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]}, Hex(0xFF5A8A), 12))
        << int(pixels[at]) << "," << int(pixels[at + 1]) << "," << int(pixels[at + 2]);
    EXPECT_EQ(pixels[3], 0);  // a corner of the frame: nothing drawn there
}

INSTANTIATE_TEST_SUITE_P(Templates, SaveFramingTest,
                         ::testing::Values(FramingCase{35, 512}, FramingCase{36, 503}, FramingCase{45, 508},
                                           FramingCase{48, 508}),
                         [](const auto& info) { return "Dress" + std::to_string(info.param.id); });

// Template 48 saved moves the cycle to 49, which the next visit turns into 35: the
// fifteenth painting replaces the first picture, in its slot, and nothing beyond 48 is made.
TEST_F(DrawDressSaveTest, TheFifteenthPaintingReplacesTheFirst) {
    WritePicture(35, 10);
    UserData::SetDressDrawCount(49);
    UserData::SetIndexDrawDress(48);
    Leave(PaintAndSave());
    EXPECT_EQ(UserData::IndexDrawDress(), 49);
    EXPECT_EQ(UserData::DressDrawCount(), 49);
    DrawDress* screen = PaintAndSave();
    EXPECT_EQ(draw->CurrentDress(), nullptr == screen ? nullptr : draw->CurrentDress());
    EXPECT_EQ(UserData::IndexDrawDress(), 36);
    EXPECT_EQ(UserData::DressDrawCount(), 49);
    auto first = engine::PngCodec::LoadFile(GamesManager::PicturePath(35));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 512);
    EXPECT_EQ(games->ListSpriteDressCustom.size(), 14u);
    EXPECT_EQ(games->ListSpriteDressCustom[0]->Tex->Width(), 512);
    EXPECT_FALSE(fs::exists(_temp.Path() / "CaptureImage" / "CameraScreenShot49.png"));
    // After a restart the games manager finds both pictures in their slots.
    SingletonRegistry::ResetAllForTests();
    GamesManager fresh;
    fresh.LoadSpriteSistantDataPath(nullptr);
    EXPECT_EQ(fresh.ListSpriteDressCustom[0]->Tex->Width(), 512);
    EXPECT_EQ(fresh.ListSpriteDressCustom[13]->Tex->Width(), 508);
    EXPECT_EQ(fresh.ListSpriteDressCustom[5], nullptr);
}

// A picture that cannot be written is not reported as saved: the earlier picture stays
// whole, the counters the save raised go back, the player can go on painting and a toast
// says what happened. The next Save, with room on the disk again, goes through.
TEST_F(DrawDressSaveTest, AFailedWriteRollsBackAndTellsThePlayer) {
    WritePicture(35, 10);
    const auto before = engine::Files::ReadFile(GamesManager::PicturePath(35));
    UserData::SetDressDrawCount(35);
    DrawDress* screen = OpenScreen();
    const engine::Vec2 skirt = PartCentre("Skirt");
    Stroke(skirt, skirt + engine::Vec2{0.3f, 0});
    {
        FileSizeLimit full(256);  // no PNG of a dress fits
        screen->OnClickSaveDress();
        FinishSave();
    }
    EXPECT_EQ(engine::Files::ReadFile(GamesManager::PicturePath(35)), before);
    EXPECT_EQ(UserData::IndexDrawDress(), 35);
    EXPECT_EQ(UserData::DressDrawCount(), 35);
    EXPECT_EQ(games->ListSpriteDressCustom[0], nullptr);
    EXPECT_FALSE(screen->IsSave());
    EXPECT_FALSE(screen->IsClickSave());
    EXPECT_FALSE(draw->IsSaveImage);
    EXPECT_TRUE(draw->IsDraw);
    EXPECT_FALSE(draw->IsComplete);
    EXPECT_TRUE(screen->GetNode().Find("Content/BtnSave")->ActiveSelf());
    EXPECT_EQ(LiveToasts(), std::vector<std::string>{DrawDress::SAVE_FAILED_TOAST});
    // Painting goes on, and the next Save writes the picture.
    Stroke(skirt, skirt + engine::Vec2{-0.3f, 0});
    EXPECT_GT(draw->PaintedFraction(), 0.0f);
    screen->OnClickSaveDress();
    FinishSave();
    EXPECT_TRUE(screen->IsClickSave());
    EXPECT_EQ(UserData::IndexDrawDress(), 36);
    EXPECT_EQ(UserData::DressDrawCount(), 36);
    ASSERT_NE(games->ListSpriteDressCustom[0], nullptr);
    EXPECT_EQ(engine::PngCodec::LoadFile(GamesManager::PicturePath(35))->Width(), 512);
}

TEST_F(DrawDressSaveTest, SaveCapturesOnceAndBackWaitsForTheCapture) {
    DrawDress* screen = OpenScreen();
    Stroke(PartCentre("Skirt"), PartCentre("Skirt"));
    const int bakes = draw->BakesStarted();
    screen->OnClickSaveDress();
    screen->OnClickSaveDress();
    screen->OnClickBack();  // ignored: the capture is under way
    EXPECT_NE(draw->CurrentDress(), nullptr);
    FinishSave();
    EXPECT_EQ(draw->BakesStarted(), bakes + 1);
    EXPECT_TRUE(screen->IsClickSave());
    EXPECT_EQ(UserData::IndexDrawDress(), 36);
    EXPECT_EQ(UserData::DressDrawCount(), 36);
    ASSERT_NE(games->ListSpriteDressCustom[0], nullptr);
    // Tool tabs do nothing once the save was accepted.
    Tab(*screen, "Roller")->OnClickTab();
    EXPECT_EQ(draw->SelectedTab()->Type(), Configs::TypeTool::Spray);
    // Save after the capture changes nothing; Back now leaves.
    screen->OnClickSaveDress();
    Frames(1);
    EXPECT_EQ(UserData::IndexDrawDress(), 36);
    screen->OnClickBack();
    Frames(2);
    EXPECT_EQ(draw->CurrentDress(), nullptr);
    EXPECT_FALSE(draw->IsComplete);
}

// Holds the picture writer's worker until released (or until the test ends, whatever
// happened), so a test sees the disk in the middle of a save.
class HeldWriter {
public:
    HeldWriter() {
        std::shared_future<void> released = _go.get_future().share();
        PictureWriter::BeforeWrite = [released] { released.wait(); };
    }
    ~HeldWriter() {
        Release();
        PictureWriter::BeforeWrite = nullptr;
    }
    void Release() {
        if (!_released) _go.set_value();
        _released = true;
    }

private:
    std::promise<void> _go;
    bool _released = false;
};

// The picture is written off the frame: while the worker writes, frames go on, the screen
// stays saving (Back refused), and the slot's earlier picture is whole on disk. Only the
// rename puts the new one in place, and nothing of the write is left beside it.
TEST_F(DrawDressSaveTest, TheEarlierPictureStaysWholeUntilTheNewOneIsOnDisk) {
    WritePicture(35, 10);
    const std::string path = GamesManager::PicturePath(35);
    const auto before = engine::Files::ReadFile(path);
    HeldWriter held;
    DrawDress* screen = PaintAndPressSave();
    ASSERT_NE(screen, nullptr);
    Frames(10);
    EXPECT_TRUE(draw->IsWritingPicture());
    EXPECT_FALSE(screen->IsClickSave());
    EXPECT_EQ(ReadRaw(path), before.value_or(""));  // Files::ReadFile would wait for the held write
    screen->OnClickBack();
    EXPECT_NE(draw->CurrentDress(), nullptr) << "Back waits for the picture";
    held.Release();
    FinishSave();
    EXPECT_TRUE(screen->IsClickSave());
    auto picture = engine::PngCodec::LoadFile(path);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 512);
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_FALSE(engine::Files::IsTempName(entry.path().filename().string())) << entry.path();
}

// Quitting in the middle of a save: the painting engine goes, waiting for the worker, and the
// picture is complete on disk for the next start.
TEST_F(DrawDressSaveTest, APictureUnderWayWhenThePaintingEngineGoesIsFinishedWhole) {
    HeldWriter held;
    ASSERT_NE(PaintAndPressSave(), nullptr);
    Frames(3);
    ASSERT_TRUE(draw->IsWritingPicture());
    std::thread release([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        held.Release();
    });
    world->DestroyImmediate(&draw->GetNode());
    draw = nullptr;
    release.join();
    Frames(2);
    auto picture = engine::PngCodec::LoadFile(GamesManager::PicturePath(35));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 512);
}

TEST_F(DrawDressSaveTest, DiskFullSavesNothing) {
    DrawDress::FreeMegabytes = [] { return 49LL; };
    DrawDress* screen = OpenScreen();
    screen->OnClickSaveDress();
    Frames(3);
    EXPECT_EQ(UserData::IndexDrawDress(), 35);
    EXPECT_FALSE(screen->IsSave());
    EXPECT_FALSE(fs::exists(GamesManager::PicturePath(35)));
    EXPECT_EQ(LiveToasts(), std::vector<std::string>{DrawDress::DISK_FULL_TOAST});
    EXPECT_TRUE(draw->IsComplete);  // swatches no longer respond
}

TEST_F(DrawDressSaveTest, TheDressUpButtonTakesTheRoomDollsToTheDressUpScreenOnce) {
    games->RoomData = {engine::TemplateRef("Rooms/Room00")};
    games->LoadDataRoom(0);
    Frames(1);
    ASSERT_FALSE(games->ListDolls.empty());
    games->ActiveCurrentRoom(false);
    controller->IsDragCamera = false;
    DrawDress* screen = PaintAndSave();
    Frames(70);  // the palette slides away and the dress-up button comes
    EXPECT_TRUE(screen->GetNode().Find("Content/BtnDressUp")->ActiveSelf());
    screen->OnClickDressUp();
    screen->OnClickDressUp();
    Frames(2);
    EXPECT_EQ(navigator->DressUpShown, std::vector<int>{-1});
    EXPECT_TRUE(games->IsDressUp);
    EXPECT_EQ(draw->CurrentDress(), nullptr);
    EXPECT_EQ(world->FindObjectOfType<DrawDress>(), nullptr);
}

TEST_F(DrawDressSaveTest, DressUpWithoutDollsToTakeGoesBackToTheRoom) {
    DrawDress* screen = PaintAndSave();
    screen->OnClickDressUp();
    Frames(2);
    EXPECT_EQ(navigator->GamePlayShown, 1);
    EXPECT_TRUE(navigator->DressUpShown.empty());
    EXPECT_FALSE(games->IsDressUp);
    EXPECT_EQ(draw->CurrentDress(), nullptr);
}

}  // namespace
