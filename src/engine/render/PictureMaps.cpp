#include "engine/render/PictureMaps.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/PixelArithmetic.h"

namespace engine {

void PictureMaps::Build(const uint32_t* pixels, int pitch, int width, int height) {
    if (BuiltFor(pixels)) return;
    _from = pixels;
    _premultiplied.clear();
    _flat.clear();
    if (!pixels || width <= 0 || height <= 0 || pitch < width) {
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
            _flat[i] = static_cast<uint8_t>(std::min(side, 255));
        }
}

}  // namespace engine
