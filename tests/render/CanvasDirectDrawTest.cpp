// The headless canvas writes plain copies itself instead of through SDL; the picture must
// not change by a single bit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

uint32_t gSeed = 99;
uint32_t Next() {
    gSeed = gSeed * 1664525u + 1013904223u;
    return gSeed >> 8;
}

// RGBA with every kind of alpha: clear, opaque and in between, in runs and scattered.
std::vector<uint8_t> Speckled(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(Next());
            p[1] = static_cast<uint8_t>(Next());
            p[2] = static_cast<uint8_t>(Next());
            const int band = (x / 5 + y / 3) % 4;
            p[3] = band == 0 ? 0 : band == 1 ? 255 : static_cast<uint8_t>(Next());
        }
    return rgba;
}

}  // namespace

TEST(SoftwareBlit, BlendsExactlyLikeSdlHere) {
#if !defined(__x86_64__) && !defined(_M_X64)
    GTEST_SKIP() << "SDL blends with other arithmetic on this processor; the canvas draws through SDL";
#endif
    // Every alpha over every background, through each of the blend loops.
    EXPECT_TRUE(SoftwareBlit::MatchesSdl());
}

// The same frame drawn with and without the canvas's own copies: sprites half off every
// edge, at fractions of a pixel, flipped, tinted, on a see-through background, and interface
// images clipped by a viewport (also an empty one, which SDL ignores).
class CanvasDirectDraw : public ::testing::Test {
protected:
    static constexpr int W = 64, H = 48;

    void SetUp() override {
        renderer = std::make_unique<Renderer>(RendererOptions{W, H, true});
        ASSERT_TRUE(renderer->IsValid());
        auto* camNode = world.CreateNode("Camera");
        camNode->SetPosition({0, 0, -10});
        auto* cam = camNode->AddComponent<Camera>();
        cam->OrthographicSize = 3;  // 8 pixels per unit: 20 x 14 pictures are drawn 1:1
        cam->BackgroundColor = {0.2f, 0.4f, 0.6f, 0.5f};
        picture = Sprite::Create(Texture::FromPixels(20, 14, Speckled(20, 14), "speckled"), 8);
        const Vec3 at[] = {{0, 0, 0},        {-3.9f, 0.3f, 0}, {3.95f, -0.2f, 0}, {0.6f, 2.9f, 0},
                           {-0.3f, -2.95f, 0}, {1.06f, 0.52f, 0}, {-1.5f, 1.0f, 0}};
        for (size_t i = 0; i < std::size(at); ++i) {
            auto* node = world.CreateNode("Sprite");
            node->SetPosition(at[i]);
            auto* sr = node->AddComponent<SpriteRenderer>(picture);
            sr->SetSortingOrder(static_cast<int>(i));
            if (i == 5) sr->SetFlipX(true);
            if (i == 6) sr->SetColor({1, 0.5f, 1, 0.8f});
        }
        auto* canvasNode = world.CreateNode("Canvas");
        canvasNode->AddComponent<Canvas>();
        AddViewport(canvasNode, {5, 5}, {30, 20});
        AddViewport(canvasNode, {40, 25}, {0, 10});
    }
    void TearDown() override {
        SoftwareBlit::SetEnabled(true);
        while (!world.Roots().empty()) world.DestroyImmediate(world.Roots().back().get());
        renderer.reset();
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
    }

    void AddViewport(Node* parent, Vec2 at, Vec2 size) {
        auto* view = world.CreateNode("View", parent);
        auto* rt = view->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        view->AddComponent<RectMask>();
        auto* content = world.CreateNode("Content", view);
        auto* crt = content->AddComponent<RectTransform>();
        crt->SetAnchors({0, 0}, {0, 0});
        crt->SetPivot({0, 0});
        crt->SetSizeDelta({20, 14});
        crt->SetAnchoredPosition({-6.0f, 9.3f});
        content->AddComponent<Image>(picture);
    }

    std::vector<uint8_t> Frame(bool direct) {
        SoftwareBlit::SetEnabled(direct);
        renderer->RenderFrame();
        return renderer->ReadCanvas();
    }

    World world;
    std::unique_ptr<Renderer> renderer;
    SpritePtr picture;
};

TEST_F(CanvasDirectDraw, CanvasIsTheSameAsThroughSdl) {
    const auto throughSdl = Frame(false);
    const auto direct = Frame(true);
    ASSERT_EQ(throughSdl.size(), static_cast<size_t>(W) * H * 4);
    ASSERT_EQ(direct.size(), throughSdl.size());
    size_t differing = 0, first = direct.size();
    for (size_t i = 0; i < direct.size(); ++i)
        if (direct[i] != throughSdl[i]) {
            ++differing;
            first = std::min(first, i / 4);
        }
    EXPECT_EQ(differing, 0u) << "first at pixel (" << first % W << ", " << first / W << ")";
    // The frame really holds the pictures (not two empty canvases).
    size_t seeThrough = 0;
    for (size_t i = 3; i < direct.size(); i += 4) seeThrough += direct[i] != 128;
    EXPECT_GT(seeThrough, static_cast<size_t>(W) * H / 4);
}
