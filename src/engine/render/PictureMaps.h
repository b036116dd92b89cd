#pragma once
// Private to the renderer: what the headless canvas's turned and scaled draws read besides a
// picture's own pixels, made once per picture: its premultiplied copy and its flat squares.
#include <cstdint>
#include <vector>

namespace engine {

// A convex region of a picture's texels that are all fully opaque: the texels (x, y) of the
// box L <= x <= R, T <= y <= B whose steps from each corner of the box, across plus down,
// add up to at least that corner's cut (top left, top right, bottom right, bottom left). An
// octagon with sides along the axes and the diagonals; the cuts never meet along a side.
struct OpaqueOctagon {
    int L = 0, T = 0, R = -1, B = -1;
    int Cut[4] = {};
    bool Empty() const { return R < L || B < T; }
    // Texels it holds (the cut corners are triangles of cut * (cut + 1) / 2 texels).
    int64_t Texels() const;
};

class PictureMaps {
public:
    // Makes the maps of an ARGB8888 picture with straight alpha (rows of `pitch` pixels);
    // a no-op when they were made for these very pixels already.
    void Build(const uint32_t* pixels, int pitch, int width, int height);
    bool BuiltFor(const uint32_t* pixels) const { return _from == pixels && pixels; }

    // The picture with its colours times alpha, laid out as the picture (same pitch); the
    // picture itself when every pixel is opaque.
    const uint32_t* Premultiplied() const { return _opaque ? _from : _premultiplied.data(); }
    // Per texel (same pitch): the side of the largest square of texels ending at it (it is
    // the square's lower right corner) that are all fully opaque and of its very value;
    // 0 for a texel that is not opaque, at most 255. A bilinear tap anywhere inside such a
    // square is that value.
    const uint8_t* FlatSquares() const { return _flat.data(); }
    // A large convex region of opaque texels around the picture's middle: the box of the
    // opaque row and column through the middle texel, with its corners cut just enough to
    // leave out every texel in it that is not opaque. Empty when the middle is not opaque or
    // the cuts would meet.
    const OpaqueOctagon& Octagon() const { return _octagon; }

private:
    // The pixels the maps were made from (null: none yet). A picture's pixels never change
    // while they are drawn from, so the address names them.
    const uint32_t* _from = nullptr;
    bool _opaque = false;  // every texel opaque: _premultiplied stays empty
    std::vector<uint32_t> _premultiplied;
    std::vector<uint8_t> _flat;
    OpaqueOctagon _octagon;
};

}  // namespace engine
