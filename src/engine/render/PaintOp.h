#pragma once
// Private to the renderer: one drawing step of the headless canvas with everything already
// resolved to pixels, so it can be carried out on any thread without asking SDL.
#include <cstdint>

namespace engine {

// Pixels [X0, X1) x [Y0, Y1) of a target.
struct PixelBox {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool Empty() const { return X1 <= X0 || Y1 <= Y0; }
    bool operator==(const PixelBox&) const = default;
    PixelBox Intersect(const PixelBox& o) const {
        return {X0 > o.X0 ? X0 : o.X0, Y0 > o.Y0 ? Y0 : o.Y0, X1 < o.X1 ? X1 : o.X1, Y1 < o.Y1 ? Y1 : o.Y1};
    }
};

// An ARGB8888 picture with straight alpha, read by a step. The texture that owns it outlives
// the pass (the painter is flushed before a raster it points at is dropped).
struct PaintImage {
    const uint32_t* Pixels = nullptr;
    int Pitch = 0;  // in pixels
    int Width = 0, Height = 0;
    // Made once per picture for turned and scaled draws (PictureMaps), laid out as Pixels;
    // null when there are none: the pixels premultiplied, and the flat squares.
    const uint32_t* Premultiplied = nullptr;
    const uint8_t* FlatSquares = nullptr;
};

struct PaintOp {
    enum class Kind : uint8_t {
        Polygon,    // a convex polygon: a picture through an affine map (bilinear), or a fill
        Copy,       // a picture copied 1:1, with SDL's own arithmetic (the same bits as SDL)
        MaskBegin,  // the following steps draw into the transparent mask scratch, cleared in Box
        MaskEnd,    // the scratch is laid over the target in Box where the coverage lets it
        Set,        // every pixel of Box becomes Fill as it is, nothing blended (a clear)
    };
    Kind What = Kind::Polygon;
    bool Additive = false;
    // Every pixel the step may touch lies in Box, which lies inside the target.
    PixelBox Box;
    PaintImage Image;  // Pixels null: a plain fill of Fill

    // Polygon: corners in target pixels (x right, y down), convex, in order.
    int Count = 0;
    float X[4] = {}, Y[4] = {};
    // Texel coordinate at target point (x, y): u = Ux*x + Uy*y + U0 (texel centres at +0.5).
    float Ux = 0, Uy = 0, U0 = 0, Vx = 0, Vy = 0, V0 = 0;
    // Taps are clamped to texels [TexelX0, TexelX1] x [TexelY0, TexelY1] (the sprite's own region).
    int TexelX0 = 0, TexelY0 = 0, TexelX1 = 0, TexelY1 = 0;
    // Premultiplied tint, 0..256 per channel (256 = unchanged): r, g, b, a.
    uint32_t Tint[4] = {256, 256, 256, 256};
    uint32_t Fill = 0;  // premultiplied ARGB of a plain fill (tint included); Set: the pixel value

    // Copy: source pixel of target pixel (Box.X0, Box.Y0), steps of -1 when mirrored.
    int FromX = 0, FromY = 0;
    bool FlipX = false, FlipY = false;
    bool Plain = false;          // opaque and untinted: no blending at all
    uint8_t Modulate[4] = {255, 255, 255, 255};  // SDL colour and alpha mod: r, g, b, a

    // Pixels this step paints fully opaque whatever lies beneath, so earlier steps of the
    // same target need not draw them there: none; every pixel it draws (a clear, an opaque
    // copy or fill); or those of its pixels whose centre lies in the convex polygon of
    // CoreCount corners CoreX/CoreY (where every tap of a picture is opaque and the tint
    // keeps alpha whole).
    enum class Cover : uint8_t { None, Whole, Core };
    static constexpr int MAX_CORE_CORNERS = 8;
    Cover Covers = Cover::None;
    int CoreCount = 0;
    float CoreX[MAX_CORE_CORNERS] = {}, CoreY[MAX_CORE_CORNERS] = {};

    // MaskBegin: which side of the coverage shows; the coverage (one byte per target pixel,
    // rows of CoveragePitch bytes, nonzero = covered by a mask).
    bool Inside = true;
    const uint8_t* Coverage = nullptr;
    int CoveragePitch = 0;
};

}  // namespace engine
