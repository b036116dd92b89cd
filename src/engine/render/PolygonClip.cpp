/*
 * Cuts a polygon to a box by four passes, one per box edge, each keeping the side where a signed
 * distance is not negative. Corners made on an edge get position, colour and texture coordinates
 * interpolated by the same fraction, so the picture doesn't shift when cut.
 */
#include "engine/render/PolygonClip.h"

#include <cmath>

namespace engine {

namespace {

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    auto mix8 = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
    };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            {mix8(a.color.r, b.color.r), mix8(a.color.g, b.color.g), mix8(a.color.b, b.color.b), mix8(a.color.a, b.color.a)},
            {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// Keeps the part of the polygon where side(v) >= 0 (side is affine along an edge).
template <class Side>
int CutBy(const SDL_Vertex* in, int count, SDL_Vertex* out, Side side) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % count];
        const float sa = side(a), sb = side(b);
        if (sa >= 0) out[n++] = a;
        // The signs differ here, so the divisor is not zero and the fraction lies in 0..1:
        // distances 3 and -1 give 3 / 4 of the way from a to b.
        if ((sa >= 0) != (sb >= 0)) out[n++] = Between(a, b, sa / (sa - sb));
        if (n >= PolygonClip::MAX_CORNERS) break;
    }
    return n;
}

}  // namespace

bool PolygonClip::Finite(const SDL_Vertex* v, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(v[i].position.x) || !std::isfinite(v[i].position.y) || !std::isfinite(v[i].tex_coord.x) ||
            !std::isfinite(v[i].tex_coord.y))
            return false;
    return true;
}

int PolygonClip::ToBox(const SDL_Vertex* in, int count, const SDL_FRect& box, SDL_Vertex* out) {
    if (count < 3 || count > MAX_CORNERS || !Finite(in, count) || box.w <= 0 || box.h <= 0) return 0;
    SDL_Vertex a[MAX_CORNERS], b[MAX_CORNERS];
    const float x0 = box.x, y0 = box.y, x1 = box.x + box.w, y1 = box.y + box.h;
    // The passes alternate between two buffers because CutBy can't work in place. A convex shape
    // gains at most one corner per edge, so a quad ends with 8 at most. An emptied polygon stays
    // at 0 through the remaining passes.
    int n = CutBy(in, count, a, [x0](const SDL_Vertex& v) { return v.position.x - x0; });
    n = CutBy(a, n, b, [x1](const SDL_Vertex& v) { return x1 - v.position.x; });
    n = CutBy(b, n, a, [y0](const SDL_Vertex& v) { return v.position.y - y0; });
    n = CutBy(a, n, out, [y1](const SDL_Vertex& v) { return y1 - v.position.y; });
    return n >= 3 ? n : 0;
}

}  // namespace engine
