/*
 * Derives from a picture's pixels what the renderer's turned and scaled draws read: a
 * premultiplied copy, the side of the flat square ending at each texel, and a convex opaque region
 * around the middle. Build makes them together and remembers the pixel address, so a second call
 * for the same address returns at once. The copy is made only when some texel is not opaque;
 * otherwise the picture serves as its own.
 */
#include "engine/render/PictureMaps.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/PixelArithmetic.h"

namespace engine {

int64_t OpaqueOctagon::Texels() const {
    if (Empty()) return 0;
    // A cut of 3 takes 3 + 2 + 1 = 6 texels off its corner. The triangles can be subtracted one by
    // one because FindOctagon refuses cuts that would overlap.
    int64_t n = static_cast<int64_t>(R - L + 1) * (B - T + 1);
    for (const int c : Cut) n -= static_cast<int64_t>(c) * (c + 1) / 2;
    return n;
}

namespace {

OpaqueOctagon FindOctagon(const uint32_t* pixels, int pitch, int width, int height) {
    auto opaque = [&](int x, int y) { return pixels[static_cast<size_t>(y) * pitch + x] >> 24 == 255; };
    const int cx = width / 2, cy = height / 2;
    if (!opaque(cx, cy)) return {};
    int l = cx, r = cx, t = cy, b = cy;
    while (l > 0 && opaque(l - 1, cy)) --l;
    while (r + 1 < width && opaque(r + 1, cy)) ++r;
    while (t > 0 && opaque(cx, t - 1)) --t;
    while (b + 1 < height && opaque(cx, b + 1)) ++b;
    // Each texel of the box that is not opaque is cut off with the corner of its quarter
    // (the middle row and column are opaque, so none lies on the way between two).
    int cut[4] = {};
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) {
            if (opaque(x, y)) continue;
            const int left = x - l, right = r - x, top = y - t, bottom = b - y;
            const int corner = y < cy ? (x < cx ? 0 : 1) : (x < cx ? 3 : 2);
            const int steps = corner == 0 ? left + top : corner == 1 ? right + top : corner == 2 ? right + bottom : left + bottom;
            // Steps are counted from the corner, so the cut must be one more to leave this texel
            // out: at left 1, top 2 the steps are 3 and the cut becomes 4.
            cut[corner] = std::max(cut[corner], steps + 1);
        }
    // A side holds r - l + 1 texels, so this keeps at least one between two cuts: on 10 texels, 4
    // + 5 passes and 5 + 5 gives an empty octagon.
    if (cut[0] + cut[1] > r - l || cut[3] + cut[2] > r - l || cut[0] + cut[3] > b - t || cut[1] + cut[2] > b - t) return {};
    return {l, t, r, b, {cut[0], cut[1], cut[2], cut[3]}};
}

}  // namespace

void PictureMaps::Build(const uint32_t* pixels, int pitch, int width, int height) {
    if (BuiltFor(pixels)) return;
    _from = pixels;
    _premultiplied.clear();
    _flat.clear();
    _octagon = {};
    if (!pixels || width <= 0 || height <= 0 || pitch < width) {
        // Forgetting the address makes BuiltFor false, so callers don't take the emptied maps for
        // this picture's.
        _from = nullptr;
        return;
    }
    const size_t size = static_cast<size_t>(pitch) * height;
    _opaque = true;
    for (int y = 0; y < height && _opaque; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[static_cast<size_t>(y) * pitch + x] >> 24 != 255) {
                _opaque = false;
                break;
            }
    if (!_opaque) {
        _premultiplied.assign(size, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t i = static_cast<size_t>(y) * pitch + x;
                _premultiplied[i] = pixel::Premultiply(pixels[i]);
            }
    }
    _octagon = FindOctagon(pixels, pitch, width, height);
    // The classic largest-square walk: a texel extends the squares of its left, upper and
    // upper-left neighbours when all three have its value.
    _flat.assign(size, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * pitch + x;
            const uint32_t p = pixels[i];
            if (p >> 24 != 255) continue;
            int side = 1;
            if (x > 0 && y > 0 && pixels[i - 1] == p && pixels[i - pitch] == p && pixels[i - pitch - 1] == p)
                side = 1 + std::min({_flat[i - 1], _flat[i - pitch], _flat[i - pitch - 1]});
            // Across a 3x3 block of one opaque value the sides read 1 1 1, 1 2 2, 1 2 3. The cap
            // keeps the side within a byte.
            _flat[i] = static_cast<uint8_t>(std::min(side, 255));
        }
}

}  // namespace engine
