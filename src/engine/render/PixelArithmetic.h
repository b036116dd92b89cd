#pragma once
// Private to the renderer: the per-pixel arithmetic of the headless canvas's own drawing, on
// ARGB8888 pixels. The vector span loops (AffineSpans) compute exactly these results.
#include <algorithm>
#include <cstdint>

namespace engine::pixel {

#define PLAYHOUSE_PIXEL_INLINE inline __attribute__((always_inline))

// Colour channels times alpha (rounded down, so a channel never exceeds its alpha). The
// same as c * (a + 1) >> 8 on every channel, alpha kept.
PLAYHOUSE_PIXEL_INLINE uint32_t Premultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    const uint32_t m = a + 1;
    return (a << 24) | ((((p & 0xFF00FFu) * m) >> 8) & 0xFF00FFu) | ((((p & 0xFF00u) * m) >> 8) & 0xFF00u);
}

// a + (b - a) * f / 256 on all four channels at once, as (a * (256 - f) + b * f) >> 8;
// f in 0..255.
PLAYHOUSE_PIXEL_INLINE uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
    if (a == b) return a;
    const uint32_t g = 256 - f;
    const uint32_t rb = ((((a & 0xFF00FFu) * g) + ((b & 0xFF00FFu) * f)) >> 8) & 0xFF00FFu;
    const uint32_t ag = ((((a >> 8) & 0xFF00FFu) * g) + (((b >> 8) & 0xFF00FFu) * f)) & 0xFF00FF00u;
    return rb | ag;
}

// x * f / 255, rounded, on the two channels of a 0x00FF00FF lane pair.
PLAYHOUSE_PIXEL_INLINE uint32_t ScaleLanes(uint32_t lanes, uint32_t f) {
    const uint32_t t = lanes * f;
    return ((t + 0x800080u + ((t >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
}

// Premultiplied source over a target pixel (straight or premultiplied: the same sum). A
// premultiplied source never has a channel above its alpha, so no channel carries over.
PLAYHOUSE_PIXEL_INLINE uint32_t Over(uint32_t s, uint32_t d) {
    const uint32_t sa = s >> 24;
    if (sa == 0) return d;
    if (sa == 255) return s;
    const uint32_t inv = 255 - sa;
    return s + (ScaleLanes(d & 0xFF00FFu, inv) | (ScaleLanes((d >> 8) & 0xFF00FFu, inv) << 8));
}

// Source added to a target pixel, each channel saturating; alpha added only when asked.
PLAYHOUSE_PIXEL_INLINE uint32_t Add(uint32_t s, uint32_t d, bool addAlpha) {
    auto sat = [](uint32_t x, uint32_t y) { return std::min(255u, x + y); };
    const uint32_t r = sat((s >> 16) & 255, (d >> 16) & 255);
    const uint32_t g = sat((s >> 8) & 255, (d >> 8) & 255);
    const uint32_t b = sat(s & 255, d & 255);
    const uint32_t a = addAlpha ? sat(s >> 24, d >> 24) : d >> 24;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Each channel times its tint (0..256, r g b a) / 256, rounded down.
PLAYHOUSE_PIXEL_INLINE uint32_t Tinted(uint32_t s, const uint32_t t[4]) {
    const uint32_t r = (((s >> 16) & 255) * t[0]) >> 8;
    const uint32_t g = (((s >> 8) & 255) * t[1]) >> 8;
    const uint32_t b = ((s & 255) * t[2]) >> 8;
    const uint32_t a = ((s >> 24) * t[3]) >> 8;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// The four taps around a tap position, premultiplied and mixed: across with the fraction of
// u first (upper pair, then lower pair), then down with the fraction of v. Positions are
// 16.16 with texel centres on whole numbers; `right` and `down` step to the other taps.
// Taps already premultiplied (a picture's premultiplied copy) are mixed as they are: the
// same result.
PLAYHOUSE_PIXEL_INLINE uint32_t Bilinear(const uint32_t* p, uint32_t su, uint32_t sv, int right, int down,
                                         bool premultiplied = false) {
    uint32_t t00 = p[0], t10 = p[right], t01 = p[down], t11 = p[down + right];
    if (!premultiplied) {
        if (t00 == t10 && t01 == t11 && t00 == t01) return Premultiply(t00);  // a flat patch: the texel itself
        t00 = Premultiply(t00);
        t10 = Premultiply(t10);
        t01 = Premultiply(t01);
        t11 = Premultiply(t11);
    }
    if (t00 == t10 && t01 == t11 && t00 == t01) return t00;
    const uint32_t fu = (su >> 8) & 255u, fv = (sv >> 8) & 255u;
    return Mix(Mix(t00, t10, fu), Mix(t01, t11, fu), fv);
}

// A premultiplied sample, tinted, laid over (or added to) a target pixel.
template <bool kTinted, bool kAdditive>
PLAYHOUSE_PIXEL_INLINE void Put(uint32_t s, uint32_t& d, const uint32_t tint[4], bool premultipliedTarget) {
    if constexpr (kTinted) s = Tinted(s, tint);
    if constexpr (kAdditive) {
        if (s != 0) d = Add(s, d, premultipliedTarget);
    } else {
        const uint32_t a = s >> 24;
        if (a == 255) d = s;
        else if (a != 0) d = Over(s, d);
    }
}

#undef PLAYHOUSE_PIXEL_INLINE

}  // namespace engine::pixel
