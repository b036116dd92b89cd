// The room's floor and the banner strip: the lowest view puts the floor on the strip's top
// edge while a banner shows and on the screen's bottom edge when none does.
#include "CameraFixture.h"

#include "ui/BannerSpace.h"

namespace {

constexpr float FLOOR = -CameraController::ORIGIN_SIZE_CAMERA;  // world y of the room's floor
constexpr float STRIP = 110;                                     // screen pixels

class BannerFloor : public CameraFixture {
protected:
    void SetUp() override {
        BannerSpace::ResetForTests();
        CameraFixture::SetUp();
    }
    void TearDown() override {
        BannerSpace::ResetForTests();
        CameraFixture::TearDown();
    }
    float FloorOnScreen() const { return ScreenOf({0, FLOOR, 0}).y; }
    int banner = 0;  // an owner of a claim
};

TEST_F(BannerFloor, TheLowestViewFollowsTheBannerAndTheFingerCannotPushTheFloorUnderIt) {
    ASSERT_NEAR(FloorOnScreen(), 0, 0.5f);
    BannerSpace::Claim(&banner, STRIP);
    Frames(1);
    EXPECT_NEAR(FloorOnScreen(), STRIP, 0.5f);
    EXPECT_FLOAT_EQ(controller->CameraLimit().x, controller->LowestY());
    // A finger pulling the room up (the view down) stops with the floor on the strip.
    Press({CENTRE_X, 600});
    MoveTo({CENTRE_X, 1100}, 10);
    Release();
    Frames(30);
    EXPECT_NEAR(FloorOnScreen(), STRIP, 0.5f);
    // A folded collapsible banner: the floor comes down with it; gone: the whole screen.
    BannerSpace::Claim(&banner, STRIP / 2);
    Frames(1);
    EXPECT_NEAR(FloorOnScreen(), STRIP / 2, 0.5f);
    BannerSpace::Release(&banner);
    Frames(1);
    EXPECT_NEAR(FloorOnScreen(), 0, 0.5f);
}

TEST_F(BannerFloor, AViewUpInTheRoomStaysButCanScrollDownToTheFloorAboveTheStrip) {
    controller->MoveCamera({0, 10, -10});
    Frames(1);
    BannerSpace::Claim(&banner, STRIP);
    Frames(1);
    EXPECT_FLOAT_EQ(CameraPos().y, 10);
    Press({CENTRE_X, 200});
    MoveTo({CENTRE_X, 1270}, 20);  // far more than the way to the floor
    Release();
    Frames(60);
    EXPECT_NEAR(FloorOnScreen(), STRIP, 0.5f);
    // A view below the new floor (the banner went while resting lower) comes up to it.
    BannerSpace::Release(&banner);
    Frames(1);
    EXPECT_NEAR(FloorOnScreen(), 0, 0.5f);
}

TEST_F(BannerFloor, OutsideTheRoomViewTheCameraIsLeftAlone) {
    controller->IsOnGameplay = false;
    controller->MoveCamera({0, 3, -10});
    Frames(1);
    BannerSpace::Claim(&banner, STRIP);
    Frames(2);
    EXPECT_FLOAT_EQ(CameraPos().y, 3);
}

// The rule in each unit: canvas units take the scale out, a camera into a render target
// sees no banner, bad heights claim nothing, the tallest of two claims counts.
TEST(BannerSpaceTest, HeightsInScreenCanvasAndWorldUnits) {
    BannerSpace::ResetForTests();
    EXPECT_EQ(BannerSpace::BottomPixels(), 0);
    int a = 0, b = 0;
    BannerSpace::Claim(&a, 110);
    BannerSpace::Claim(&b, 420);
    EXPECT_EQ(BannerSpace::BottomPixels(), 420);
    BannerSpace::Claim(&b, -1);
    EXPECT_EQ(BannerSpace::BottomPixels(), 110);
    BannerSpace::Claim(&b, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(BannerSpace::BottomPixels(), 110);
    engine::World world;
    engine::Camera* camera = world.CreateNode("Camera")->AddComponent<engine::Camera>();
    camera->OrthographicSize = 8;
    camera->SetPixelSize({720, 1280});
    EXPECT_FLOAT_EQ(BannerSpace::InWorldUnits(*camera), 110.0f / 1280 * 16);
    BannerSpace::Release(&a);
    EXPECT_EQ(BannerSpace::InWorldUnits(*camera), 0);
    BannerSpace::ResetForTests();
}

}  // namespace
