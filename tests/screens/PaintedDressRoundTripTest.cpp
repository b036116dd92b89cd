// The painted dress's way through the game, seam by seam: painted on the draw-dress screen
// and saved, handed to a room doll as the dress-up screen hands its choice, kept by the room
// file and the picture on disk, and worn again after a restart. (content/paint_room.script
// plays the same with every tap of a child, the dress-up screen included.)
#include <filesystem>

#include "GameFixture.h"

#include "core/IUIManager.h"
#include "dolls/DollController.h"
#include "dolls/DressUpChoice.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/PngCodec.h"
#include "engine/scene/World.h"
#include "painting/DrawDress.h"
#include "painting/DrawManager.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"

namespace {

class PaintedDressRoundTripTest : public GameFixture {
protected:
    static engine::Vec2 ScreenOf(engine::Vec2 world) {
        const engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    void Stroke(engine::Vec2 from, engine::Vec2 to) {
        _app->PointerDown(ScreenOf(from));
        Frames(1);
        for (int i = 1; i <= 8; ++i) {
            const float k = i / 8.0f;
            _app->PointerMove(ScreenOf({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}));
            Frames(1);
        }
        _app->PointerUp(ScreenOf(to));
        Frames(1);
    }
    static DollController* DollWearing(int dress) {
        for (DollController* d : engine::World::Get().FindObjectsOfType<DollController>())
            if (d->IdDress() == dress) return d;
        return nullptr;
    }
    // The pixels the painted dress of slot 35 is drawn with on the dolls.
    static std::vector<uint8_t> WornPicture() {
        GamesManager* games = GamesManager::IfExists();
        if (!games || games->ListMaterial().empty() || !games->ListMaterial()[0]) return {};
        const engine::TexturePtr tex = games->ListMaterial()[0]->MainTexture();
        return tex ? engine::PngCodec::PixelsOf(*tex) : std::vector<uint8_t>{};
    }
};

TEST_F(PaintedDressRoundTripTest, ARoomDollWearsTheSavedPaintingAndStillDoesAfterARestart) {
    Start("", 0);
    Seconds(1.2);
    // The draw-dress screen as the gameplay screen's button opens it, past its loading screen.
    if (CameraController* cam = CameraController::IfExists()) {
        cam->IsOnGameplay = false;
        cam->ActiveScroll(false);
    }
    IUIManager::Current()->ShowUIDrawDress();
    Frames(2);
    DrawDress* screen = engine::World::Get().FindObjectOfType<DrawDress>();
    ASSERT_NE(screen, nullptr);
    screen->EnablePanel();
    DrawManager* draw = DrawManager::Instance();
    ASSERT_NE(draw->CurrentDress(), nullptr);
    Stroke({-0.5f, 0.2f}, {0.5f, -0.2f});
    ASSERT_GT(draw->PaintedFraction(), 0.0f) << "the finger painted";
    screen->OnClickSaveDress();
    Frames(2);
    draw->WaitForPicture();
    Frames(2);
    ASSERT_TRUE(screen->IsClickSave());
    const auto onDisk = engine::PngCodec::LoadFile(GamesManager::PicturePath(35));
    ASSERT_NE(onDisk, nullptr);
    screen->OnClickBack();
    CloseAd();
    Seconds(1.6);

    // The dress-up screen's result for the first room doll: the painted dress 35.
    GamesManager* games = GamesManager::Instance();
    ASSERT_FALSE(games->ListDolls.empty());
    auto* doll = games->ListDolls[0]->GetComponent<DollController>();
    ASSERT_NE(doll, nullptr);
    const int dollId = doll->IdDoll();
    DressUpChoice choice;
    choice.IdDress = 35;
    choice.IsDressUp = true;
    doll->UpdateChangeDressuUp(choice);
    Frames(2);
    ASSERT_EQ(DollWearing(35), doll);
    EXPECT_EQ(WornPicture(), engine::PngCodec::PixelsOf(*onDisk)) << "the very picture that was saved";
    games->SaveDataRoom();
    _app->Quit();
    _app.reset();
    SingletonRegistry::ResetAllForTests();

    Start("", 0);
    Seconds(1.2);
    DollController* again = DollWearing(35);
    ASSERT_NE(again, nullptr) << "still dressed in the painting after the restart";
    EXPECT_EQ(again->IdDoll(), dollId);
    EXPECT_EQ(WornPicture(), engine::PngCodec::PixelsOf(*onDisk));
}

}  // namespace
