#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/World.h"

using namespace engine;

TEST(RendererModes, WindowedRendererFallsBackToSoftwareAndPresents) {
    // With the dummy video driver there is no GPU: the window still gets a renderer.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    World world;
    Renderer renderer(RendererOptions{32, 48, false, "test"});
    if (!renderer.IsValid()) GTEST_SKIP() << "no video driver here";
    renderer.Attach(world);
    auto* camNode = world.CreateNode("Cam");
    camNode->AddComponent<Camera>()->BackgroundColor = {0, 1, 0, 1};
    world.Tick();
    const auto px = renderer.ReadCanvas();
    ASSERT_EQ(px.size(), 32u * 48 * 4);
    EXPECT_EQ(px[1], 255);
    EXPECT_EQ(px[(47 * 32 + 31) * 4 + 1], 255);
    // Window pixels map into the canvas, y flipped to the bottom-left origin.
    const Vec2 c = renderer.WindowToCanvas({0, 0});
    EXPECT_GE(c.y, 47.0f);
}

TEST(RendererModes, InvalidSizesAndNoCamerasStaySafe) {
    World world;
    Renderer renderer(RendererOptions{0, -5, true});
    ASSERT_TRUE(renderer.IsValid());
    EXPECT_EQ(renderer.Width(), 720);  // refused, default canvas
    renderer.Attach(world);
    world.Tick();  // no camera: the canvas is cleared to black
    EXPECT_EQ(renderer.CanvasPixel(10, 10), Color::Black());
    EXPECT_EQ(renderer.CanvasPixel(-1, 10), Color::Clear());
    EXPECT_EQ(RenderTarget::Create(0, 10), nullptr);
    EXPECT_EQ(RenderTarget::Create(100000, 10), nullptr);
}

TEST(RendererModes, TargetsAreEmptyWithoutARendererAndSurviveOne) {
    auto target = RenderTarget::Create(8, 8);
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->ReadPixels().empty());
    EXPECT_FALSE(target->SavePng("/nonexistent/dir/x.png"));
    {
        World world;
        Renderer renderer(RendererOptions{8, 8, true});
        target->Clear({1, 0, 0, 1});
        EXPECT_EQ(target->PixelAt(3, 3), (Color{1, 0, 0, 1}));
    }
    // The renderer went away with the target's pixels; a new one starts it transparent.
    World world;
    Renderer renderer(RendererOptions{8, 8, true});
    EXPECT_EQ(target->PixelAt(3, 3), Color::Clear());
}

TEST(RendererModes, WorldTextIsDrawnAtTheNode) {
    World world;
    Renderer renderer(RendererOptions{64, 64, true});
    renderer.Attach(world);
    auto* camNode = world.CreateNode("Cam");
    camNode->SetPosition({0, 0, -10});
    auto* cam = camNode->AddComponent<Camera>();
    cam->OrthographicSize = 1;  // 32 pixels per unit
    auto* label = world.CreateNode("Label");
    label->SetPosition({0.5f, 0.5f, 0});
    auto* text = label->AddComponent<TextRenderer>();
    text->SetText("ok");
    text->Style().Size = 50;  // lines half a unit tall
    world.Tick();
    const auto px = renderer.ReadCanvas();
    int inTopRight = 0, elsewhere = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (px[(y * 64 + x) * 4] > 128) (x >= 32 && y < 32 ? inTopRight : elsewhere)++;
    EXPECT_GT(inTopRight, 20);
    EXPECT_EQ(elsewhere, 0);
}
