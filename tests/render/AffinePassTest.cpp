// The headless canvas's own drawing of rotated and scaled pictures: which pixels a quad
// covers, flips, tint, alpha, masks, bands drawn on several threads, and a polygon's row
// crossings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/render/AffineRaster.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// An opaque black canvas of W x H pixels with one world unit per pixel: world (0, 0) is the
// corner between the four middle pixels.
class AffinePass : public ::testing::Test {
protected:
    static constexpr int W = 48, H = 40;

    void SetUp() override { Open(W, H); }
    void TearDown() override {
        while (!world.Roots().empty()) world.DestroyImmediate(world.Roots().back().get());
        renderer.reset();
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
    }
    void Open(int w, int h) {
        while (!world.Roots().empty()) world.DestroyImmediate(world.Roots().back().get());
        renderer.reset();
        renderer = std::make_unique<Renderer>(RendererOptions{w, h, true});
        ASSERT_TRUE(renderer->IsValid());
        width = w;
        height = h;
        auto* camNode = world.CreateNode("Camera");
        camNode->SetPosition({0, 0, -10});
        auto* cam = camNode->AddComponent<Camera>();
        cam->OrthographicSize = static_cast<float>(h) / 2;
        cam->BackgroundColor = {0, 0, 0, 1};
    }

    // A picture of w x h pixels whose left half is `left` and right half `right`.
    static SpritePtr Picture(int w, int h, Color left, Color right) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color c = x < w / 2 ? left : right;
                uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = static_cast<uint8_t>(std::lround(c.r * 255));
                p[1] = static_cast<uint8_t>(std::lround(c.g * 255));
                p[2] = static_cast<uint8_t>(std::lround(c.b * 255));
                p[3] = static_cast<uint8_t>(std::lround(c.a * 255));
            }
        return Sprite::Create(Texture::FromPixels(w, h, rgba, "picture"), 1);
    }
    static SpritePtr Solid(int w, int h, Color c) { return Picture(w, h, c, c); }

    SpriteRenderer* Add(SpritePtr sprite, Vec2 at, float degrees = 0, int order = 0) {
        auto* node = world.CreateNode("Sprite");
        node->SetPosition({at.x, at.y, 0});
        node->SetRotation(degrees);
        auto* sr = node->AddComponent<SpriteRenderer>(std::move(sprite));
        sr->SetSortingOrder(order);
        return sr;
    }

    std::vector<uint8_t> Frame() {
        renderer->RenderFrame();
        return renderer->ReadCanvas();
    }
    const uint8_t* Px(const std::vector<uint8_t>& f, int x, int y) const {
        return &f[(static_cast<size_t>(y) * width + x) * 4];
    }
    // The world point at a pixel's centre.
    Vec2 Centre(int x, int y) const {
        return {x + 0.5f - width / 2.0f, height / 2.0f - (y + 0.5f)};
    }
    // True when a world point lies inside a w x h box centred at `at` and turned by `degrees`.
    static bool InBox(Vec2 p, Vec2 at, float w, float h, float degrees) {
        const float r = degrees * 3.14159265f / 180.0f;
        const float dx = p.x - at.x, dy = p.y - at.y;
        const float lx = dx * std::cos(r) + dy * std::sin(r), ly = -dx * std::sin(r) + dy * std::cos(r);
        return std::fabs(lx) < w / 2 && std::fabs(ly) < h / 2;
    }

    World world;
    std::unique_ptr<Renderer> renderer;
    int width = W, height = H;
};

}  // namespace

TEST_F(AffinePass, QuadCoversExactlyThePixelsWhoseCentresItHoldsAtAnyAngle) {
    struct Case { float degrees; Vec2 at; };
    // Off-centre positions keep every pixel centre clear of the edges.
    const Case cases[] = {{0, {0.3f, -0.2f}}, {90, {0.3f, -0.2f}}, {180, {-1.1f, 0.35f}}, {37, {0.45f, 0.15f}},
                          {-65, {2.2f, -1.3f}}, {270, {0.2f, 0.1f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.degrees) + " degrees");
        auto* sr = Add(Solid(20, 12, {1, 0, 0, 1}), c.at, c.degrees);
        const auto f = Frame();
        int covered = 0, wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool expected = InBox(Centre(x, y), c.at, 20, 12, c.degrees);
                const bool red = Px(f, x, y)[0] == 255 && Px(f, x, y)[1] == 0;
                const bool black = Px(f, x, y)[0] == 0;
                covered += red;
                if (expected ? !red : !black) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        if (std::fmod(c.degrees, 90.0f) == 0) EXPECT_EQ(covered, 240);  // no pixel short
        world.DestroyImmediate(sr->NodePtr());
    }
}

TEST_F(AffinePass, ScaledQuadWhoseSizeFallsJustShortOfWholePixelsIsNotDrawnAPixelShort) {
    // 96 px scaled by 0.99999975: 95.99998 px tall, as rotated sprites' heights arrive.
    Open(40, 120);
    auto* sr = Add(Solid(16, 96, {0, 1, 0, 1}), {0.25f, 0}, 30);
    sr->GetNode().SetLocalScale({1, 0.99999975f, 1});
    sr->GetNode().SetRotation(0);
    const auto f = Frame();
    int rows = 0;
    for (int y = 0; y < height; ++y) rows += Px(f, 20, y)[1] == 255;
    EXPECT_EQ(rows, 96);
}

TEST_F(AffinePass, TouchingQuadsLeaveNoGapAndNoOverlap) {
    // Two half-transparent quads side by side along their own x axis, turned by 23 degrees:
    // a pixel covered once is 50 % white over black, twice would be 75 %, never 0 inside.
    const float r = 23 * 3.14159265f / 180;
    const Vec2 axis{std::cos(r) * 5, std::sin(r) * 5};
    const Vec2 a{0.31f - axis.x, 0.17f - axis.y}, b{0.31f + axis.x, 0.17f + axis.y};
    Add(Solid(10, 14, {1, 1, 1, 0.5f}), a, 23, 0);
    Add(Solid(10, 14, {1, 1, 1, 0.5f}), b, 23, 1);
    const auto f = Frame();
    int inside = 0, gaps = 0, doubled = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Vec2 p = Centre(x, y);
            if (!InBox(p, {0.31f, 0.17f}, 20, 14, 23)) continue;
            ++inside;
            const int v = Px(f, x, y)[0];
            if (v < 100) ++gaps;
            if (v > 160) ++doubled;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(gaps, 0);
    EXPECT_EQ(doubled, 0);
}

TEST_F(AffinePass, FlipsTintAndAlphaTakeTheRotatedPathToo) {
    const float deg = 33;
    const float r = deg * 3.14159265f / 180;
    // A point 5 px along the sprite's own +x, and one 5 px along its -x.
    const Vec2 at{0.2f, 0.1f};
    const Vec2 right{at.x + std::cos(r) * 5, at.y + std::sin(r) * 5}, left{at.x - std::cos(r) * 5, at.y - std::sin(r) * 5};
    auto pixelOf = [&](Vec2 p) { return std::pair<int, int>{static_cast<int>(p.x + width / 2.0f), static_cast<int>(height / 2.0f - p.y)}; };
    auto* sr = Add(Picture(20, 12, {1, 0, 0, 1}, {0, 0, 1, 1}), at, deg);
    struct Case { bool flipX; Color tint; int r, g, b; } const cases[] = {
        {false, {1, 1, 1, 1}, 0, 0, 255},        // right half blue
        {true, {1, 1, 1, 1}, 255, 0, 0},         // mirrored: red on the right
        {false, {1, 0.5f, 0, 0.5f}, 0, 0, 0},    // blue times (1, .5, 0) is black; half over black
        {true, {1, 0.5f, 0, 0.5f}, 128, 0, 0},   // red times the tint at half over black
    };
    for (const Case& c : cases) {
        sr->SetFlipX(c.flipX);
        sr->SetColor(c.tint);
        const auto f = Frame();
        const auto [x, y] = pixelOf(right);
        const uint8_t* p = Px(f, x, y);
        EXPECT_NEAR(p[0], c.r, 2) << "flip " << c.flipX;
        EXPECT_NEAR(p[1], c.g, 2) << "flip " << c.flipX;
        EXPECT_NEAR(p[2], c.b, 2) << "flip " << c.flipX;
        EXPECT_EQ(p[3], 255);
        const auto [lx, ly] = pixelOf(left);
        if (c.tint.a == 1) EXPECT_EQ(Px(f, lx, ly)[c.flipX ? 2 : 0], 255) << "the other half, flip " << c.flipX;
    }
}

TEST_F(AffinePass, MaskConfinesARotatedSprite) {
    // The mask covers x < 0; the masked sprite is a large turned square over the middle.
    auto* maskNode = world.CreateNode("Mask");
    maskNode->SetPosition({-12, 0, 0});
    maskNode->AddComponent<SpriteMask>()->SetSprite(Solid(24, 40, {1, 1, 1, 1}));
    auto* sr = Add(Solid(30, 30, {0, 1, 0, 1}), {0.2f, 0.1f}, 20);
    for (auto mode : {MaskInteraction::VisibleInsideMask, MaskInteraction::VisibleOutsideMask}) {
        sr->SetMaskInteraction(mode);
        const auto f = Frame();
        int wrong = 0, shown = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Vec2 p = Centre(x, y);
                const bool inSprite = InBox(p, {0.2f, 0.1f}, 30, 30, 20);
                const bool inMask = p.x < 0;
                const bool expected = inSprite && (inMask == (mode == MaskInteraction::VisibleInsideMask));
                const bool green = Px(f, x, y)[1] == 255;
                shown += green;
                if (green != expected) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(shown, 100);
    }
}

TEST_F(AffinePass, BandsOnSeveralThreadsDrawTheSamePictureAsOneThread) {
    // Enough drawing for the frame to be split: turned, scaled, tinted, flipped, masked and
    // see-through pictures across every band edge.
    Open(160, 200);
    auto* maskNode = world.CreateNode("Mask");
    maskNode->SetPosition({20, 10, 0});
    maskNode->SetRotation(15);
    maskNode->AddComponent<SpriteMask>()->SetSprite(Solid(60, 90, {1, 1, 1, 1}));
    for (int i = 0; i < 60; ++i) {
        const Color left{(i % 3) / 2.0f, (i % 5) / 4.0f, 1, 0.4f + (i % 4) * 0.2f};
        auto* sr = Add(Picture(20 + i % 7, 14 + i % 5, left, {1, 1, 0, 1}),
                       {-70.0f + (i * 37) % 140 + 0.3f, -90.0f + (i * 53) % 180 + 0.7f}, static_cast<float>(i * 29 % 360), i);
        sr->GetNode().SetLocalScale({1.0f + (i % 4) * 0.3f, 1.0f + (i % 3) * 0.4f, 1});
        sr->SetFlipX(i % 2 == 0);
        sr->SetFlipY(i % 3 == 0);
        if (i % 5 == 0) sr->SetColor({1, 0.6f, 0.3f, 0.8f});
        if (i % 6 == 0) sr->SetMaskInteraction(i % 12 == 0 ? MaskInteraction::VisibleInsideMask : MaskInteraction::VisibleOutsideMask);
    }
    renderer->SetDrawThreads(1);
    const auto one = Frame();
    EXPECT_EQ(renderer->LastFrameStats().Bands, 1);
    for (int threads : {2, 3, 4}) {
        renderer->SetDrawThreads(threads);
        EXPECT_EQ(Frame(), one) << threads << " threads";
        EXPECT_GT(renderer->LastFrameStats().Bands, threads) << "the frame was split";
    }
}

TEST_F(AffinePass, PartsThatLaterDrawsPaintOverAreSkippedAndThePictureStaysTheSame) {
    // Opaque middles hide what lies under them: turned, scaled and flipped pictures with soft
    // edges, square or with rounded corners (they hide up to their cut corners),
    // colour-tinted ones (they still hide), see-through ones and a ring whose hole shows what
    // is beneath (they hide nothing there), masked ones, and a row of more small opaque
    // squares than a row keeps runs for, over a big turned picture.
    Open(160, 200);
    auto picture = [](int w, int h, int hole, float round = 0) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = std::fabs(x + 0.5f - w / 2.0f) / (w / 2.0f), dy = std::fabs(y + 0.5f - h / 2.0f) / (h / 2.0f);
                // Rounded: the distance out of the box inset by `round` (of the half size).
                const float rx = std::max(0.0f, dx - (1 - round)), ry = std::max(0.0f, dy - (1 - round));
                const float d = round > 0 ? 1 - round + std::sqrt(rx * rx + ry * ry) : std::max(dx, dy);
                uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = static_cast<uint8_t>(40 + x * 7);
                p[1] = static_cast<uint8_t>(200 - y * 5);
                p[2] = static_cast<uint8_t>((x * y) % 256);
                const bool inHole = std::max(std::abs(2 * x + 1 - w), std::abs(2 * y + 1 - h)) < 2 * hole;
                p[3] = inHole ? 0 : d > 0.85f ? static_cast<uint8_t>(255 * (1 - d) / 0.15f) : 255;
            }
        return Sprite::Create(Texture::FromPixels(w, h, rgba, "soft"), 1);
    };
    auto* maskNode = world.CreateNode("Mask");
    maskNode->SetPosition({-30, -50, 0});
    maskNode->SetRotation(20);
    maskNode->AddComponent<SpriteMask>()->SetSprite(Solid(50, 70, {1, 1, 1, 1}));
    Add(picture(150, 120, 0), {0, 20}, 33, 0)->GetNode().SetLocalScale({1.1f, 1.3f, 1});
    for (int i = 0; i < 40; ++i) {
        auto* sr = Add(picture(24 + i % 9, 18 + i % 7, i % 7 == 3 ? 5 : 0, i % 3 == 1 ? 0.3f + (i % 4) * 0.1f : 0),
                       {-70.0f + (i * 37) % 140 + 0.3f, -90.0f + (i * 53) % 180 + 0.7f}, static_cast<float>(i * 29 % 360), 1 + i);
        sr->GetNode().SetLocalScale({1.0f + (i % 4) * 0.3f, 1.0f + (i % 3) * 0.4f, 1});
        sr->SetFlipX(i % 2 == 0);
        sr->SetFlipY(i % 3 == 0);
        if (i % 5 == 0) sr->SetColor({1, 0.6f, 0.3f, 1});
        if (i % 5 == 1) sr->SetColor({1, 1, 1, 0.7f});
        if (i % 8 == 2) sr->SetMaskInteraction(i % 16 == 2 ? MaskInteraction::VisibleInsideMask : MaskInteraction::VisibleOutsideMask);
    }
    for (int i = 0; i < 12; ++i) Add(Solid(5, 6, {0.1f * i, 1, 0.5f, 1}), {-66.0f + i * 11, 60}, 0, 100);

    auto frame = [&](bool skip, int threads) {
        CanvasPainter::SetSkipHidden(skip);
        renderer->SetDrawThreads(threads);
        Frame();  // rasters settle
        auto f = Frame();
        CanvasPainter::SetSkipHidden(true);
        return f;
    };
    const auto whole = frame(false, 1);
    EXPECT_EQ(renderer->LastFrameStats().HiddenPixels, 0);
    for (int threads : {1, 3}) {
        EXPECT_EQ(frame(true, threads), whole) << threads << " threads";
        // The clear under the big picture alone is thousands of pixels.
        EXPECT_GT(renderer->LastFrameStats().HiddenPixels, 10000) << threads << " threads";
    }
}

// A polygon's row crossings come from the edges that own each row, kept from one row to the
// next: rows asked top to bottom, bottom to top or at random give the crossings of every
// edge that owns the row, worked out edge by edge.
TEST(AffineRasterEdges, RowsAskedInAnyOrderGiveTheCrossingsOfTheEdgesThatOwnThem) {
    struct Shape {
        const char* name;
        int count;
        float x[4], y[4];
    };
    const Shape shapes[] = {
        {"turned quad", 4, {10.3f, 30.7f, 25.1f, 4.6f}, {2.2f, 9.8f, 31.4f, 23.9f}},
        {"upright quad", 4, {3, 20, 20, 3}, {4, 4, 18, 18}},
        {"triangle", 3, {12.5f, 28.2f, 1.1f, 0}, {1.5f, 26.7f, 19.3f, 0}},
        {"corners on row centres", 4, {5, 15, 15, 5}, {2.5f, 2.5f, 12.5f, 12.5f}},
        {"sliver", 4, {0.2f, 40.1f, 40.2f, 0.3f}, {10.4f, 10.45f, 10.6f, 10.55f}},
    };
    std::mt19937 rng(3);
    for (const Shape& s : shapes) {
        AffineRaster::Edges edges;
        edges.Set(s.x, s.y, s.count);
        // Edge by edge, as the rule says: an edge owns row centres from its upper end
        // (included) to its lower end (excluded).
        auto expected = [&](double yc, double& left, double& right) {
            int found = 0;
            left = 1e300;
            right = -1e300;
            for (int i = 0; i < s.count; ++i) {
                const int j = (i + 1) % s.count;
                double xa = s.x[i], ya = s.y[i], xb = s.x[j], yb = s.y[j];
                if (ya > yb) std::swap(xa, xb), std::swap(ya, yb);
                if (!(yc >= ya && yc < yb)) continue;
                const double x = xa + (yc - ya) * (xb - xa) / (yb - ya);
                left = std::min(left, x);
                right = std::max(right, x);
                ++found;
            }
            return found >= 2;
        };
        std::vector<int> rows;
        for (int y = -2; y < 36; ++y) rows.push_back(y);
        std::vector<int> order = rows;
        order.insert(order.end(), rows.rbegin(), rows.rend());
        std::shuffle(rows.begin(), rows.end(), rng);
        order.insert(order.end(), rows.begin(), rows.end());
        for (const int y : order) {
            double left = 0, right = 0, wantLeft = 0, wantRight = 0;
            const bool want = expected(y + 0.5, wantLeft, wantRight);
            ASSERT_EQ(edges.Span(y + 0.5, left, right), want) << s.name << ", row " << y;
            if (want) {
                EXPECT_EQ(left, wantLeft) << s.name << ", row " << y;
                EXPECT_EQ(right, wantRight) << s.name << ", row " << y;
            }
        }
    }
}
