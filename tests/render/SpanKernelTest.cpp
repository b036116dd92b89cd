// The vector loops draw exactly the pixels of the plain ones: the span loops (SSE2, AVX2)
// on turned, scaled, mirrored, tinted, see-through, additive, clipped and off-picture shapes
// over a busy background, from the picture itself and from its maps (the premultiplied copy
// and the flat squares), the tinted 1:1 copy row, and a picture's opaque octagon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/AffineRaster.h"
#include "engine/render/AffineSpans.h"
#include "engine/render/PaintOp.h"
#include "engine/render/PaintOpBuilder.h"
#include "engine/render/PictureMaps.h"
#include "engine/render/SoftwareBlit.h"

using namespace engine;

namespace {

// A picture like the game's: soft round edges, clear corners, flat areas with noisy patches.
std::vector<uint32_t> Picture(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            uint32_t a = d > 0.5f ? 0u : d > 0.4f ? static_cast<uint32_t>((0.5f - d) * 2550.0f) : 255u;
            uint32_t c = (x / 5 + y / 7) % 3 == 0 ? 0xF09050u : 0x3060C0u;
            if ((x + y) % 11 < 3) c = rng() & 0xFFFFFFu;  // patches where every tap differs
            if (x % 13 == 0 && y % 3 == 0) a = rng() & 255u;  // stray alphas, 0 and 255 included
            px[static_cast<size_t>(y) * w + x] = (a << 24) | c;
        }
    return px;
}

// A picture of large flat areas like the game's art: two colours split by a slanted line, an
// outline, a soft see-through rim and a few stray texels.
std::vector<uint32_t> FlatPicture(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int rim = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
            uint32_t c = 2 * x + y < w ? 0xFFF09050u : 0xFF3060C0u;
            if (rim == 2) c = 0xFF402050u;
            if (rim < 2) c = (static_cast<uint32_t>(rim * 110 + 40) << 24) | 0x402050u;
            if (x % 17 == 8 && y % 13 == 6) c = 0xFF000000u | (static_cast<uint32_t>(x * 9 + y) & 0xFFFFFFu);
            px[static_cast<size_t>(y) * w + x] = c;
        }
    return px;
}

// The picture a case draws from: its pixels and, if asked, its maps (a wrong map of flat
// squares, claiming every square flat, shows that the loops read it).
enum class From { Pixels, Maps, WrongFlatSquares };

struct Case {
    const char* name;
    float degrees, scaleX, scaleY;
    float cx, cy;           // centre in target pixels
    Color tint;
    bool additive;
    bool premultipliedTarget;
    PixelBox texels;        // the picture's region drawn ({0,0,0,0}: the whole picture)
    PixelBox clip;          // {0,0,0,0}: the whole target
};

constexpr int W = 83, H = 61, PW = 37, PH = 29;

// Every alpha and colour behind the shape (channels kept under alpha in a premultiplied one).
std::vector<uint32_t> Background(bool premultiplied) {
    std::mt19937 rng(7);
    std::vector<uint32_t> target(static_cast<size_t>(W) * H);
    for (auto& p : target) p = rng();
    if (premultiplied)
        for (auto& p : target) {
            const uint32_t a = p >> 24;
            p = (a << 24) | (std::min((p >> 16) & 255, a) << 16) | (std::min((p >> 8) & 255, a) << 8) | std::min(p & 255, a);
        }
    return target;
}

std::vector<uint32_t> Draw(const Case& c, AffineSpans::Kernel kernel, bool flatPicture = false, From from = From::Pixels) {
    AffineSpans::Use(kernel);
    std::vector<uint32_t> target = Background(c.premultipliedTarget);
    static const std::vector<uint32_t> noisy = Picture(PW, PH, 3), flat = FlatPicture(PW, PH);
    const std::vector<uint32_t>& picture = flatPicture ? flat : noisy;
    PaintImage image{picture.data(), PW, PW, PH};
    PictureMaps maps;
    const std::vector<uint8_t> allFlat(picture.size(), 255);
    if (from != From::Pixels) {
        maps.Build(picture.data(), PW, PW, PH);
        image.Premultiplied = maps.Premultiplied();
        image.FlatSquares = from == From::Maps ? maps.FlatSquares() : allFlat.data();
    }
    const PixelBox texels = c.texels.Empty() ? PixelBox{0, 0, PW - 1, PH - 1} : c.texels;
    const float tw = static_cast<float>(texels.X1 - texels.X0 + 1), th = static_cast<float>(texels.Y1 - texels.Y0 + 1);
    const float r = c.degrees * 3.14159265f / 180.0f, cs = std::cos(r), sn = std::sin(r);
    const float hx = tw * c.scaleX / 2, hy = th * c.scaleY / 2;
    const float lx[4] = {-hx, hx, hx, -hx}, ly[4] = {-hy, -hy, hy, hy};
    const float u[4] = {0, tw, tw, 0}, v[4] = {0, 0, th, th};
    PaintCorner corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = {c.cx + lx[i] * cs - ly[i] * sn, c.cy + lx[i] * sn + ly[i] * cs, texels.X0 + u[i], texels.Y0 + v[i]};
    const PixelBox clip = c.clip.Empty() ? PixelBox{0, 0, W, H} : c.clip;
    PaintOp ops[2];
    const int n = PaintOpBuilder::Quad(corners, image, texels, c.tint, c.additive, clip, ops);
    const PaintTarget into{target.data(), W, W, H, c.premultipliedTarget};
    for (int i = 0; i < n; ++i) AffineRaster::Polygon(ops[i], into, 0, H);
    return target;
}

class SpanKernels : public ::testing::Test {
protected:
    void TearDown() override { AffineSpans::Use(AffineSpans::Best()); }
};

}  // namespace

TEST_F(SpanKernels, EveryVectorLoopDrawsThePixelsOfThePlainLoop) {
    const Color white{1, 1, 1, 1};
    const Case cases[] = {
        {"upright at its own size", 0, 1, 1, 41, 30, white, false, false, {}, {}},
        {"upright, half a pixel off", 0, 1, 1, 41.5f, 30.5f, white, false, false, {}, {}},
        {"quarter turn", 90, 1, 1, 40.3f, 29.8f, white, false, false, {}, {}},
        {"half turn", 180, 1, 1, 41.2f, 30.1f, white, false, false, {}, {}},
        {"odd angle", 37, 1, 1, 40.7f, 31.3f, white, false, false, {}, {}},
        {"lying doll", -65, 1.3f, 0.8f, 42.1f, 29.4f, white, false, false, {}, {}},
        {"shrunk", 12, 0.35f, 0.4f, 30.2f, 20.9f, white, false, false, {}, {}},
        {"grown past the target", 23, 3.7f, 2.9f, 41, 30, white, false, false, {}, {}},
        {"mirrored", 200, -1.2f, 1.1f, 39.6f, 30.4f, white, false, false, {}, {}},
        {"upside down", 15, 1, -1.4f, 41.8f, 31.2f, white, false, false, {}, {}},
        {"tinted", 51, 1.1f, 1.1f, 40, 30, {1, 0.5f, 0.25f, 1}, false, false, {}, {}},
        {"see-through", -20, 1.2f, 0.9f, 41, 30, {1, 1, 1, 0.45f}, false, false, {}, {}},
        {"tinted and see-through", 140, 0.9f, 1.6f, 40, 31, {0.3f, 0.9f, 0.6f, 0.7f}, false, false, {}, {}},
        {"brighter than white", 70, 1, 1, 40, 30, {1.8f, 1.2f, 3, 0.6f}, false, false, {}, {}},
        {"additive", 33, 1.4f, 1.4f, 40, 30, white, true, false, {}, {}},
        {"additive tinted into a mask scratch", -110, 1, 1.3f, 41, 29, {0.6f, 0.4f, 1, 0.8f}, true, true, {}, {}},
        {"over a premultiplied scratch", 8, 1.5f, 1.5f, 40, 30, white, false, true, {}, {}},
        {"part of an atlas", 27, 2, 2, 40, 30, white, false, false, {5, 4, 21, 17}, {}},
        {"one texel column", 45, 3, 1, 40, 30, white, false, false, {9, 2, 9, 20}, {}},
        {"half off the left edge", 10, 1.5f, 1.5f, 2, 30, white, false, false, {}, {}},
        {"off the bottom right corner", -35, 1.8f, 1.8f, 80, 58, white, false, false, {}, {}},
        {"clipped to a box", 62, 2, 2, 40, 30, {1, 1, 1, 0.8f}, false, false, {}, {30, 12, 53, 47}},
        {"clipped to a box one pixel wide", 5, 2, 2, 40, 30, white, false, false, {}, {40, 0, 41, H}},
    };
    int wrongDiffers = 0;
    for (const bool flatPicture : {false, true})
        for (const Case& c : cases) {
            const auto plain = Draw(c, AffineSpans::Kernel::Scalar, flatPicture);
            EXPECT_NE(plain, Background(c.premultipliedTarget)) << c.name << " drew nothing";
            for (const auto kernel : {AffineSpans::Kernel::Scalar, AffineSpans::Kernel::Sse2, AffineSpans::Kernel::Avx2})
                for (const From from : {From::Pixels, From::Maps}) {
                    if (kernel == AffineSpans::Kernel::Scalar && from == From::Pixels) continue;  // the reference
                    if (AffineSpans::Use(kernel) != kernel) continue;  // not on this processor
                    const auto fast = Draw(c, kernel, flatPicture, from);
                    int differ = 0, first = -1;
                    for (size_t i = 0; i < plain.size(); ++i)
                        if (plain[i] != fast[i] && differ++ == 0) first = static_cast<int>(i);
                    EXPECT_EQ(differ, 0) << c.name << (flatPicture ? ", flat picture" : "") << ", "
                                         << AffineSpans::Name(kernel) << (from == From::Maps ? " from the maps" : "")
                                         << ": first at (" << first % W << ", " << first / W << ") " << std::hex
                                         << plain[std::max(first, 0)] << " vs " << fast[std::max(first, 0)];
                    if (kernel != AffineSpans::Kernel::Scalar && from == From::Maps &&
                        Draw(c, kernel, flatPicture, From::WrongFlatSquares) != plain)
                        ++wrongDiffers;
                }
        }
    EXPECT_GT(wrongDiffers, 10) << "the vector loops never read the flat squares";
}

// Each texel's flat square is all of its opaque value, and one texel larger it is not (the
// picture's edge or another value ends it), checked texel by texel against the picture.
TEST(PictureMapsTest, FlatSquaresArePreciselyTheLargestOpaqueSquaresOfOneValueAndTheCopyIsPremultiplied) {
    constexpr int pitch = PW + 3;  // rows with spare pixels, as SDL's surfaces may have
    std::vector<uint32_t> picture(static_cast<size_t>(pitch) * PH, 0x12345678u);
    const auto flat = FlatPicture(PW, PH), noisy = Picture(PW, PH, 5);
    for (const auto* source : {&flat, &noisy}) {
        for (int y = 0; y < PH; ++y)
            for (int x = 0; x < PW; ++x) picture[static_cast<size_t>(y) * pitch + x] = (*source)[static_cast<size_t>(y) * PW + x];
        PictureMaps maps;
        maps.Build(picture.data(), pitch, PW, PH);
        ASSERT_TRUE(maps.BuiltFor(picture.data()));
        auto at = [&](int x, int y) { return picture[static_cast<size_t>(y) * pitch + x]; };
        auto square = [&](int x, int y, int side) {  // side x side texels ending at (x, y), all at(x, y) and opaque
            if (side > x + 1 || side > y + 1 || at(x, y) >> 24 != 255) return false;
            for (int j = y - side + 1; j <= y; ++j)
                for (int i = x - side + 1; i <= x; ++i)
                    if (at(i, j) != at(x, y)) return false;
            return true;
        };
        int large = 0;
        for (int y = 0; y < PH; ++y)
            for (int x = 0; x < PW; ++x) {
                const int side = maps.FlatSquares()[static_cast<size_t>(y) * pitch + x];
                EXPECT_TRUE(side == 0 || square(x, y, side)) << x << ", " << y << ": " << side;
                EXPECT_FALSE(square(x, y, side + 1)) << x << ", " << y << ": " << side;
                large += side >= 8;
                const uint32_t p = at(x, y), a = p >> 24;
                const uint32_t expected = (a << 24) | (((p >> 16) & 255) * (a + 1) >> 8) << 16 |
                                          (((p >> 8) & 255) * (a + 1) >> 8) << 8 | ((p & 255) * (a + 1) >> 8);
                EXPECT_EQ(maps.Premultiplied()[static_cast<size_t>(y) * pitch + x], a == 0 ? 0u : expected) << x << ", " << y;
            }
        if (source == &flat) EXPECT_GT(large, 100);
    }
    // An opaque picture is its own premultiplied copy.
    std::vector<uint32_t> opaque(16, 0xFF336699u);
    PictureMaps maps;
    maps.Build(opaque.data(), 4, 4, 4);
    EXPECT_EQ(maps.Premultiplied(), opaque.data());
    EXPECT_EQ(maps.FlatSquares()[15], 4);
}

TEST_F(SpanKernels, TheProcessorsBestLoopIsTheOneInUseAndAMissingOneIsNeverChosen) {
    EXPECT_EQ(AffineSpans::Current(), AffineSpans::Best());
    EXPECT_EQ(AffineSpans::Use(AffineSpans::Kernel::Scalar), AffineSpans::Kernel::Scalar);
    const AffineSpans::Kernel got = AffineSpans::Use(AffineSpans::Kernel::Avx2);
    EXPECT_EQ(got, AffineSpans::Best()) << "asked for AVX2, got " << AffineSpans::Name(got);
#if defined(__x86_64__)
    EXPECT_NE(AffineSpans::Best(), AffineSpans::Kernel::Scalar) << "every x86-64 has SSE2";
#endif
}

TEST(SoftwareBlitRows, ATintedRowEqualsThePixelByPixelBlitForEveryAlpha) {
    struct Mod {
        uint8_t m[4];
        bool additive;
    };
    const Mod mods[] = {{{255, 255, 255, 255}, false}, {{255, 255, 255, 128}, false}, {{255, 140, 30, 255}, false},
                        {{90, 200, 255, 77}, false},   {{0, 0, 0, 0}, false},        {{255, 255, 255, 1}, false},
                        {{255, 255, 255, 255}, true},  {{200, 100, 50, 180}, true}};
    // Every source alpha over every target alpha, colours from white and black to noise; a
    // length that leaves a few pixels after the last group of four.
    constexpr int N = 256 + 3;
    std::mt19937 rng(11);
    std::vector<uint32_t> src(N), dst(N);
    for (int round = 0; round < 4; ++round) {
        for (int x = 0; x < N; ++x) {
            const uint32_t colour = round == 0 ? 0xFFFFFFu : round == 1 ? 0u : rng() & 0xFFFFFFu;
            src[x] = (static_cast<uint32_t>(x & 255) << 24) | colour;
            dst[x] = ((rng() & 255u) << 24) | (round == 1 ? 0xFFFFFFu : rng() & 0xFFFFFFu);
        }
        for (const Mod& mod : mods)
            for (int step : {1, -1}) {
                const uint32_t* from = step == 1 ? src.data() : src.data() + N - 1;
                std::vector<uint32_t> plain = dst, rows = dst;
                for (int x = 0; x < N; ++x) plain[x] = SoftwareBlit::ModulatePixel(from[x * step], plain[x], mod.m, mod.additive);
                SoftwareBlit::ModulateRow(from, step, rows.data(), N, mod.m, mod.additive);
                EXPECT_EQ(rows, plain) << "round " << round << ", mod " << int(mod.m[0]) << " " << int(mod.m[1]) << " "
                                       << int(mod.m[2]) << " " << int(mod.m[3]) << (mod.additive ? " additive" : "")
                                       << ", step " << step;
            }
    }
}

// A picture's opaque octagon holds only opaque texels, and for rounded art far more of them
// than the largest rectangle through its middle; a picture whose middle is clear, or whose
// cut corners would meet, has none.
TEST(PictureMapsTest, TheOpaqueOctagonHoldsOnlyOpaqueTexels) {
    constexpr int w = 64, h = 48;
    // Each picture's alpha at texel (x, y), from the middle as (dx, dy) in half sizes.
    struct Shape {
        const char* name;
        bool (*opaque)(float dx, float dy);
        bool hasOctagon;
    };
    const Shape shapes[] = {
        {"rounded box", [](float dx, float dy) {
             const float rx = std::max(0.0f, dx - 0.6f), ry = std::max(0.0f, dy - 0.6f);
             return rx * rx + ry * ry < 0.36f * 0.36f;
         }, true},
        {"disc", [](float dx, float dy) { return dx * dx + dy * dy < 0.95f; }, true},
        {"square", [](float dx, float dy) { return std::max(dx, dy) < 0.9f; }, true},
        {"whole picture", [](float, float) { return true; }, true},
        {"ring", [](float dx, float dy) { return std::max(dx, dy) > 0.3f; }, false},
        {"cross", [](float dx, float dy) { return std::min(dx, dy) < 0.1f; }, false},
    };
    for (const Shape& s : shapes) {
        std::vector<uint32_t> picture(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = std::fabs(x + 0.5f - w / 2.0f) / (w / 2.0f), dy = std::fabs(y + 0.5f - h / 2.0f) / (h / 2.0f);
                picture[static_cast<size_t>(y) * w + x] = s.opaque(dx, dy) ? 0xFF8040C0u : 0x80FFFFFFu;
            }
        PictureMaps maps;
        maps.Build(picture.data(), w, w, h);
        const OpaqueOctagon& o = maps.Octagon();
        ASSERT_EQ(!o.Empty(), s.hasOctagon) << s.name;
        if (o.Empty()) continue;
        int64_t inside = 0;
        for (int y = o.T; y <= o.B; ++y)
            for (int x = o.L; x <= o.R; ++x) {
                const int left = x - o.L, right = o.R - x, top = y - o.T, bottom = o.B - y;
                if (left + top < o.Cut[0] || right + top < o.Cut[1] || right + bottom < o.Cut[2] || left + bottom < o.Cut[3]) continue;
                ++inside;
                EXPECT_EQ(picture[static_cast<size_t>(y) * w + x] >> 24, 255u) << s.name << " at " << x << ", " << y;
            }
        EXPECT_EQ(inside, o.Texels()) << s.name;
        if (std::string(s.name) == "rounded box") {
            // The largest rectangle of opaque texels through the middle keeps the corners' arcs
            // out of it: about 70 % of the box. The octagon cuts only the corners.
            EXPECT_GT(inside, static_cast<int64_t>(0.8 * (o.R - o.L + 1) * (o.B - o.T + 1))) << s.name;
            EXPECT_GT(o.Cut[0], 0);
        }
    }
}

// The pixels an octagon covers are those whose four taps all lie in it: every point of the
// covered polygon, on a fine grid, taps only the octagon's texels (the map here is the
// identity, so target points are texel coordinates), and the polygon is not much smaller.
TEST(PictureMapsTest, AnOctagonCoversOnlyPointsWhoseTapsAllLieInIt) {
    struct Case {
        OpaqueOctagon o;
        bool covers;  // false: too narrow for any point's taps once its cut is kept
    };
    const Case cases[] = {
        {{2, 3, 40, 30, {9, 0, 4, 12}}, true},
        {{0, 0, 20, 20, {10, 10, 10, 10}}, true},
        {{1, 2, 30, 12, {0, 0, 0, 0}}, true},
        {{5, 5, 6, 9, {1, 0, 0, 0}}, true},
        {{5, 5, 6, 6, {2, 0, 0, 0}}, false},
    };
    static const uint32_t texel = 0xFF000000u;
    for (const auto& [o, covers] : cases) {
        PaintOp op;
        op.What = PaintOp::Kind::Polygon;
        op.Image = {&texel, 1, 64, 64};
        op.Box = {0, 0, 64, 64};
        op.TexelX1 = op.TexelY1 = 63;
        op.Ux = op.Vy = 1;
        PaintOpBuilder::MarkCover(op, PixelBox{}, &o);
        ASSERT_EQ(op.Covers, covers ? PaintOp::Cover::Core : PaintOp::Cover::None) << o.L << ", " << o.T;
        if (!covers) continue;
        auto inPolygon = [&](double x, double y) {  // convex, either way round
            int sign = 0;
            for (int i = 0; i < op.CoreCount; ++i) {
                const int j = (i + 1) % op.CoreCount;
                const double cross = (op.CoreX[j] - op.CoreX[i]) * (y - op.CoreY[i]) - (op.CoreY[j] - op.CoreY[i]) * (x - op.CoreX[i]);
                if (cross == 0) continue;
                if (sign == 0) sign = cross > 0 ? 1 : -1;
                else if ((cross > 0 ? 1 : -1) != sign) return false;
            }
            return true;
        };
        auto inOctagon = [&](int x, int y) {
            const int left = x - o.L, right = o.R - x, top = y - o.T, bottom = o.B - y;
            return left >= 0 && right >= 0 && top >= 0 && bottom >= 0 && left + top >= o.Cut[0] && right + top >= o.Cut[1] &&
                   right + bottom >= o.Cut[2] && left + bottom >= o.Cut[3];
        };
        int covered = 0;
        for (double y = 0; y < 48; y += 0.05)
            for (double x = 0; x < 48; x += 0.05) {
                if (!inPolygon(x, y)) continue;
                ++covered;
                const int xa = static_cast<int>(std::floor(x - 0.5)), ya = static_cast<int>(std::floor(y - 0.5));
                for (const int tx : {xa, xa + 1})
                    for (const int ty : {ya, ya + 1}) ASSERT_TRUE(inOctagon(tx, ty)) << "tap " << tx << ", " << ty << " of " << x << ", " << y;
            }
        // At most about two texels of each side and diagonal lost (400 grid points a texel).
        EXPECT_GT(covered, (o.Texels() - 4 * (o.R - o.L + o.B - o.T + 4)) * 400) << o.L << ", " << o.T;
    }
}
