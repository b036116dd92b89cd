#pragma once
// Private to the renderer: turns a shape in target pixels into canvas steps (PaintOp).
#include "engine/render/PaintOp.h"
#include "engine/render/PictureMaps.h"
#include "engine/scene/Math.h"

namespace engine {

// A corner of a shape: target pixel (x right, y down) and texel coordinate in the picture.
struct PaintCorner {
    float X = 0, Y = 0, U = 0, V = 0;
};

class PaintOpBuilder {
public:
    // A convex polygon of 3 or 4 corners drawn with one affine map (the map is taken from
    // the first three corners, so a quad must be a parallelogram). `image` null pixels: a
    // plain fill of `tint`. `texels`: the picture's region the taps stay in. False when
    // nothing is to be drawn (degenerate, outside `clip`, not finite).
    static bool Polygon(const PaintCorner* corners, int count, const PaintImage& image, const PixelBox& texels,
                        Color tint, bool additive, const PixelBox& clip, PaintOp& out);
    // A quad: one step when it is a parallelogram (every sprite), else two triangles.
    // Returns the steps written to `out`.
    static int Quad(const PaintCorner corners[4], const PaintImage& image, const PixelBox& texels, Color tint,
                    bool additive, const PixelBox& clip, PaintOp out[2]);
    // Marks the pixels a Polygon step paints opaque whatever lies beneath (PaintOp::Covers):
    // all it draws for an opaque plain fill; for a picture, those whose taps all lie in
    // `core`, texels [X0, X1) x [Y0, Y1) that are fully opaque, or in the picture's opaque
    // `octagon` (null: none) where that holds more, when the step blends over with its alpha
    // whole. Anything else covers nothing.
    static void MarkCover(PaintOp& op, const PixelBox& core, const OpaqueOctagon* octagon = nullptr);
    // The texels a normalized uv rect covers in a picture of width x height (inclusive
    // bounds, at least one texel).
    static PixelBox Texels(const Rect& uv, int width, int height);
    // Premultiplied ARGB of a tint (channels clamped to 0..1).
    static uint32_t Premultiplied(Color c);

private:
    static int OctagonCorners(const OpaqueOctagon& octagon, double margin, double* us, double* vs);
};

}  // namespace engine
