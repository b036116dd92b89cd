/*
 * Checks the orthographic camera's conversions between screen, world and viewport, the source of
 * its pixel size, and how the main camera is chosen. The conversion test runs once per aspect case
 * and compares against values worked out by hand from size, pixels and camera position, then
 * converts back to show that the mappings undo each other.
 */
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

struct AspectCase {
    const char* Name;
    Vec2 Pixels;
    float Size;
    Vec3 CameraAt;
};

class CameraMaths : public ::testing::TestWithParam<AspectCase> {
protected:
    World world;
};

TEST_P(CameraMaths, ScreenWorldViewportRoundTrip) {
    const AspectCase& c = GetParam();
    Node* n = world.CreateNode("Cam");
    n->SetPosition(c.CameraAt);
    auto* cam = n->AddComponent<Camera>();
    cam->OrthographicSize = c.Size;
    cam->SetPixelSize(c.Pixels);
    // Size is half the view's height in world units. For "Portrait", 6 * 720 / 1280 gives a half
    // width of 3.375, so with the camera at (0, 10) the lower-left corner is (-3.375, 4).
    const float halfW = c.Size * c.Pixels.x / c.Pixels.y;

    // Bottom-left pixel is the lower-left corner of the view, y up.
    const Vec3 bottomLeft = cam->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(bottomLeft.x, c.CameraAt.x - halfW, 1e-4);
    EXPECT_NEAR(bottomLeft.y, c.CameraAt.y - c.Size, 1e-4);
    EXPECT_FLOAT_EQ(bottomLeft.z, c.CameraAt.z);
    const Vec3 top = cam->ScreenToWorldPoint({c.Pixels.x / 2, c.Pixels.y, 0});
    EXPECT_NEAR(top.x, c.CameraAt.x, 1e-4);
    EXPECT_NEAR(top.y, c.CameraAt.y + c.Size, 1e-4);

    const Rect r = cam->WorldRect();
    EXPECT_NEAR(r.Width(), 2 * halfW, 1e-4);
    EXPECT_NEAR(r.Height(), 2 * c.Size, 1e-4);

    // The point (-50, 2000) lies outside the canvas: the conversion extends past the edges and
    // does not clamp.
    for (Vec3 s : {Vec3{0, 0, 0}, Vec3{123, 456, 0}, Vec3{c.Pixels.x, c.Pixels.y, 10}, Vec3{-50, 2000, 0}}) {
        const Vec3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s));
        EXPECT_NEAR(back.x, s.x, 1e-2);
        EXPECT_NEAR(back.y, s.y, 1e-2);
        EXPECT_NEAR(back.z, s.z, 1e-4);
    }
    const Vec3 w{c.CameraAt.x + 1.5f, c.CameraAt.y - 2.25f, 0};
    const Vec3 v = cam->WorldToViewportPoint(w);
    // The view's centre is 0.5, and offsets are fractions of the full width. In "Portrait", 1.5 of
    // 6.75 units gives about 0.722.
    EXPECT_NEAR(v.x, 0.5f + 1.5f / (2 * halfW), 1e-5);
    const Vec3 wBack = cam->ViewportToWorldPoint(v);
    EXPECT_NEAR(wBack.x, w.x, 1e-4);
    EXPECT_NEAR(wBack.y, w.y, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CameraMaths,
                         ::testing::Values(AspectCase{"Portrait", {720, 1280}, 6, {0, 10, -10}},
                                           AspectCase{"SquareTarget", {512, 512}, 2.5f, {3, -1, -5}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Camera, FollowsCanvasUnlessSizedAndRefusesBadSizes) {
    World world;
    auto* cam = world.CreateNode("Cam")->AddComponent<Camera>();
    EXPECT_EQ(cam->PixelSize(), (Vec2{720, 1280}));
    // A zero height or width would break the aspect ratio, so the size is refused whole and the
    // canvas size stays in force.
    cam->SetPixelSize({0, 100});
    EXPECT_EQ(cam->PixelSize(), (Vec2{720, 1280}));
    Screen::SetSize(-1, 5);
    EXPECT_EQ(Screen::Width(), 720);
    cam->SetPixelSize({256, 128});
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
    // Clearing the target also drops the explicit 256 by 128 size, and the camera follows the
    // canvas again.
    cam->SetTargetTexture(nullptr);
    EXPECT_EQ(cam->PixelSize(), (Vec2{720, 1280}));
}

TEST(Camera, MainIsTheTaggedEnabledCameraElseTheFirst) {
    World world;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* first = world.CreateNode("First")->AddComponent<Camera>();
    Node* tagged = world.CreateNode("Tagged");
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), main);
    tagged->SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // The first camera is still disabled, so only the tagged one is listed.
    tagged->SetActive(true);
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{main});
    world.DestroyImmediate(tagged);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
