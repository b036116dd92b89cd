// The window path draws runs of draws that share a texture and blend mode as one geometry
// call; the picture is the one drawn call by call, within a small tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryBatching.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WindowCanvas.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class WindowBatch : public ::testing::Test {
protected:
    static constexpr int W = 120, H = 160;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        WindowCanvas::Set(WindowCanvas::Mode::Never);  // SDL's renderer draws, so its batches run
        renderer = std::make_unique<Renderer>(RendererOptions{W, H, false, "batch test"});
        WindowCanvas::Set(WindowCanvas::Mode::Auto);
        if (!renderer->IsValid()) GTEST_SKIP() << "no video driver here";
        auto* camNode = world.CreateNode("Camera");
        camNode->SetPosition({0, 0, -10});
        auto* cam = camNode->AddComponent<Camera>();
        cam->OrthographicSize = H / 2.0f / 40;  // 40 pixels per unit: a picture is about 45 pixels
        cam->BackgroundColor = {0.2f, 0.3f, 0.4f, 1};
    }
    void TearDown() override {
        GeometryBatching::Set(GeometryBatching::Mode::Auto);
        while (!world.Roots().empty()) world.DestroyImmediate(world.Roots().back().get());
        renderer.reset();
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
    }
    std::vector<uint8_t> Frame(GeometryBatching::Mode mode) {
        GeometryBatching::Set(mode);
        renderer->RenderFrame();
        return renderer->ReadCanvas();
    }

    World world;
    std::unique_ptr<Renderer> renderer;
};

}  // namespace

TEST_F(WindowBatch, BatchedFrameMatchesTheFrameDrawnCallByCall) {
    // Two pictures interleaved in sorting order, turned, scaled, mirrored, tinted, at their
    // own size and not: every change of picture starts a new batch.
    const SpritePtr ball = TextureCache::LoadSprite("Sprites/Room00/Ball", 100);
    const SpritePtr apple = TextureCache::LoadSprite("Sprites/Room00/Apple", 100);
    ASSERT_TRUE(ball && apple);
    for (int i = 0; i < 24; ++i) {
        auto* n = world.CreateNode("Sprite");
        n->SetPosition({-1.3f + (i % 6) * 0.52f, -1.6f + (i / 6) * 1.05f, 0});
        n->SetRotation(i % 3 == 0 ? 0.0f : static_cast<float>(i * 23));
        n->SetLocalScale({i % 4 == 1 ? 1.3f : 1.0f, 1, 1});
        auto* sr = n->AddComponent<SpriteRenderer>(i < 12 ? ball : apple);
        sr->SetSortingOrder(i / 12);
        sr->SetFlipX(i % 5 == 0);
        if (i % 7 == 0) sr->SetColor({1, 0.5f, 0.5f, 0.7f});
    }
    Frame(GeometryBatching::Mode::Never);  // rasters settle at their sizes
    const auto single = Frame(GeometryBatching::Mode::Never);
    const auto batched = Frame(GeometryBatching::Mode::Always);
    ASSERT_EQ(single.size(), static_cast<size_t>(W) * H * 4);
    ASSERT_EQ(batched.size(), single.size());
    // Triangles and copies may round a pixel differently at an edge: a pixel matches when it
    // or a neighbour of it in the other frame is within a small difference.
    auto near = [&](int x, int y) {
        const uint8_t* b = &batched[(static_cast<size_t>(y) * W + x) * 4];
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int sx = std::clamp(x + dx, 0, W - 1), sy = std::clamp(y + dy, 0, H - 1);
                const uint8_t* a = &single[(static_cast<size_t>(sy) * W + sx) * 4];
                int d = 0;
                for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a[k] - b[k]));
                if (d <= 24) return true;
            }
        return false;
    };
    size_t off = 0, lit = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            off += !near(x, y);
            lit += single[(static_cast<size_t>(y) * W + x) * 4] != 51;
        }
    EXPECT_GT(lit, single.size() / 4 / 10) << "the sprites are there";
    EXPECT_LE(off, single.size() / 4 / 200) << "more than 0.5 % of the pixels differ";
}

TEST_F(WindowBatch, OneCallPerRunOfDrawsSharingATextureAndBlend) {
    const SpritePtr ball = TextureCache::LoadSprite("Sprites/Room00/Ball", 100);
    const SpritePtr apple = TextureCache::LoadSprite("Sprites/Room00/Apple", 100);
    // 20 balls, then 10 apples: two runs, whatever their angles.
    for (int i = 0; i < 30; ++i) {
        auto* n = world.CreateNode("Sprite");
        n->SetPosition({-1.2f + (i % 5) * 0.6f, -1.7f + (i / 5) * 0.68f, 0});
        n->SetRotation(static_cast<float>(i * 31 + 5));  // none axis-aligned
        n->AddComponent<SpriteRenderer>(i < 20 ? ball : apple)->SetSortingOrder(i < 20 ? 0 : 1);
    }
    Frame(GeometryBatching::Mode::Always);
    Frame(GeometryBatching::Mode::Always);
    EXPECT_EQ(renderer->LastFrameStats().GeometryCalls, 2);
    Frame(GeometryBatching::Mode::Never);
    EXPECT_EQ(renderer->LastFrameStats().GeometryCalls, 30);
}
