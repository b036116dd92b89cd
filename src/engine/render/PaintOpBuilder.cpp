#include "engine/render/PaintOpBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Areas below this (in square pixels) draw nothing and cannot be inverted safely.
constexpr double MIN_AREA = 1e-6;

uint32_t Byte(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
uint32_t Unit(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256.0f)); }

}  // namespace

uint32_t PaintOpBuilder::Premultiplied(Color c) {
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return (Byte(a) << 24) | (Byte(c.r * a) << 16) | (Byte(c.g * a) << 8) | Byte(c.b * a);
}

PixelBox PaintOpBuilder::Texels(const Rect& uv, int width, int height) {
    const float u0 = std::min(uv.xMin, uv.xMax), u1 = std::max(uv.xMin, uv.xMax);
    const float v0 = std::min(uv.yMin, uv.yMax), v1 = std::max(uv.yMin, uv.yMax);
    auto at = [](float f, int size, bool upper) {
        const double t = static_cast<double>(std::clamp(f, 0.0f, 1.0f)) * size;
        const int i = static_cast<int>(upper ? std::ceil(t - 1e-4) - 1 : std::floor(t + 1e-4));
        return std::clamp(i, 0, std::max(0, size - 1));
    };
    PixelBox box{at(u0, width, false), at(v0, height, false), at(u1, width, true), at(v1, height, true)};
    box.X1 = std::max(box.X1, box.X0);
    box.Y1 = std::max(box.Y1, box.Y0);
    return box;
}

bool PaintOpBuilder::Polygon(const PaintCorner* c, int count, const PaintImage& image, const PixelBox& texels,
                             Color tint, bool additive, const PixelBox& clip, PaintOp& out) {
    if (count < 3 || count > 4 || clip.Empty()) return false;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(c[i].X) || !std::isfinite(c[i].Y) || !std::isfinite(c[i].U) || !std::isfinite(c[i].V))
            return false;
        x0 = std::min(x0, static_cast<double>(c[i].X));
        y0 = std::min(y0, static_cast<double>(c[i].Y));
        x1 = std::max(x1, static_cast<double>(c[i].X));
        y1 = std::max(y1, static_cast<double>(c[i].Y));
    }
    // Only the part inside the clip is ever touched, however large the shape is.
    auto bound = [](double v, int lo, int hi) { return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi))); };
    out = PaintOp{};
    out.What = PaintOp::Kind::Polygon;
    out.Box = PixelBox{bound(std::floor(x0), clip.X0, clip.X1), bound(std::floor(y0), clip.Y0, clip.Y1),
                       bound(std::ceil(x1), clip.X0, clip.X1), bound(std::ceil(y1), clip.Y0, clip.Y1)};
    if (out.Box.Empty()) return false;
    const double ex = c[1].X - c[0].X, ey = c[1].Y - c[0].Y, fx = c[2].X - c[0].X, fy = c[2].Y - c[0].Y;
    const double det = ex * fy - ey * fx;
    if (!(std::fabs(det) > MIN_AREA)) return false;
    out.Count = count;
    for (int i = 0; i < count; ++i) {
        out.X[i] = c[i].X;
        out.Y[i] = c[i].Y;
    }
    out.Additive = additive;
    out.Image = image;
    if (image.Pixels) {
        auto solve = [&](double v0, double v1, double v2, float& gx, float& gy, float& g0) {
            const double d1 = v1 - v0, d2 = v2 - v0;
            const double ax = (d1 * fy - d2 * ey) / det, ay = (d2 * ex - d1 * fx) / det;
            gx = static_cast<float>(ax);
            gy = static_cast<float>(ay);
            g0 = static_cast<float>(v0 - ax * c[0].X - ay * c[0].Y);
        };
        solve(c[0].U, c[1].U, c[2].U, out.Ux, out.Uy, out.U0);
        solve(c[0].V, c[1].V, c[2].V, out.Vx, out.Vy, out.V0);
        out.TexelX0 = texels.X0;
        out.TexelY0 = texels.Y0;
        out.TexelX1 = texels.X1;
        out.TexelY1 = texels.Y1;
        // Colours no brighter than white, so no channel of a tinted sample exceeds its alpha
        // (the blend's sums rely on it: a brighter channel would carry into its neighbour).
        const float a = std::clamp(tint.a, 0.0f, 1.0f);
        out.Tint[0] = Unit(std::min(tint.r, 1.0f) * a);
        out.Tint[1] = Unit(std::min(tint.g, 1.0f) * a);
        out.Tint[2] = Unit(std::min(tint.b, 1.0f) * a);
        out.Tint[3] = Unit(a);
    } else {
        out.Fill = Premultiplied(tint);
    }
    return true;
}

void PaintOpBuilder::MarkCover(PaintOp& op, const PixelBox& core, const OpaqueOctagon* octagon) {
    op.Covers = PaintOp::Cover::None;
    if (op.What != PaintOp::Kind::Polygon || op.Additive) return;
    if (!op.Image.Pixels) {
        if (op.Fill >> 24 == 255) op.Covers = PaintOp::Cover::Whole;
        return;
    }
    if (op.Tint[3] != 256) return;
    const PixelBox texels = core.Intersect({op.TexelX0, op.TexelY0, op.TexelX1 + 1, op.TexelY1 + 1});
    // The octagon when it lies in the step's region (its taps are never clamped there) and
    // holds more than the rectangle.
    const bool useOctagon = octagon && !octagon->Empty() && octagon->L >= op.TexelX0 && octagon->R <= op.TexelX1 &&
                            octagon->T >= op.TexelY0 && octagon->B <= op.TexelY1 &&
                            octagon->Texels() > static_cast<int64_t>(std::max(0, texels.X1 - texels.X0)) * std::max(0, texels.Y1 - texels.Y0);
    // A pixel samples at (u, v) (texel centres at +0.5) and taps the texels floor(u - 0.5)
    // and the next: both inside when u lies in [X0 + 0.5, X1 - 0.5). The span loops step
    // in 16.16 fixed point, drifting by at most a 65536th of a texel a pixel: a margin
    // keeps every tap inside however long the row, and however far the quad's corners,
    // kept as floats, round (a thousandth of a pixel, in texels).
    const double texelsPerPixel = std::max(std::fabs(op.Ux) + std::fabs(op.Uy), std::fabs(op.Vx) + std::fabs(op.Vy));
    const double margin = 1.0 / 16 + static_cast<double>(op.Box.X1 - op.Box.X0) / 65536.0 + texelsPerPixel * 1e-3;
    const double det = static_cast<double>(op.Ux) * op.Vy - static_cast<double>(op.Uy) * op.Vx;
    if (!(std::fabs(det) > 1e-12)) return;
    // The target point of texel coordinate (u, v): the step's map inverted.
    auto at = [&](double u, double v, float& x, float& y) {
        const double du = u - op.U0, dv = v - op.V0;
        x = static_cast<float>((op.Vy * du - op.Uy * dv) / det);
        y = static_cast<float>((op.Ux * dv - op.Vx * du) / det);
    };
    double us[PaintOp::MAX_CORE_CORNERS], vs[PaintOp::MAX_CORE_CORNERS];
    int count = 0;
    if (useOctagon) count = OctagonCorners(*octagon, margin, us, vs);
    if (count == 0) {
        const double u0 = texels.X0 + 0.5 + margin, u1 = texels.X1 - 0.5 - margin;
        const double v0 = texels.Y0 + 0.5 + margin, v1 = texels.Y1 - 0.5 - margin;
        if (texels.Empty() || !(u1 > u0) || !(v1 > v0)) return;
        const double cu[4] = {u0, u1, u1, u0}, cv[4] = {v0, v0, v1, v1};
        for (; count < 4; ++count) {
            us[count] = cu[count];
            vs[count] = cv[count];
        }
    }
    for (int i = 0; i < count; ++i) {
        at(us[i], vs[i], op.CoreX[i], op.CoreY[i]);
        if (!std::isfinite(op.CoreX[i]) || !std::isfinite(op.CoreY[i])) return;
    }
    op.CoreCount = count;
    op.Covers = PaintOp::Cover::Core;
}

// The corners, in texel coordinates, of the points whose four taps all lie in the octagon,
// `margin` inside: its box's sides half a texel in, cut by each cut corner's diagonal where
// the farthest tap of a point still keeps the cut (a tap lies less than 1.5 texels behind a
// point along each axis, and at most 0.5 ahead). At most 8 corners; 0 when under 3 are left.
int PaintOpBuilder::OctagonCorners(const OpaqueOctagon& o, double margin, double* us, double* vs) {
    const double left = o.L + 0.5 + margin, right = o.R + 0.5 - margin, top = o.T + 0.5 + margin, bottom = o.B + 0.5 - margin;
    if (!(left < right && top < bottom)) return 0;
    const double m2 = 2 * margin;
    // a u + b v >= c for the cuts: u + v >= .., v - u >= .., u + v <= .., u - v >= ..
    const double cuts[4][3] = {{1, 1, o.L + o.T + o.Cut[0] + 2 + m2},
                               {-1, 1, o.Cut[1] + o.T - o.R + 1 + m2},
                               {-1, -1, -(o.R + o.B - o.Cut[2] - m2)},  // (both of its taps' bounds can be met)
                               {1, -1, o.Cut[3] + o.L - o.B + 1 + m2}};
    double u[PaintOp::MAX_CORE_CORNERS] = {left, right, right, left}, v[PaintOp::MAX_CORE_CORNERS] = {top, top, bottom, bottom};
    int n = 4;
    for (int k = 0; k < 4; ++k) {
        if (!o.Cut[k]) continue;
        const double a = cuts[k][0], b = cuts[k][1], c = cuts[k][2];
        double cu[PaintOp::MAX_CORE_CORNERS], cv[PaintOp::MAX_CORE_CORNERS];
        int m = 0;
        // One side of a convex polygon cut by a line: each corner kept, and a corner where
        // an edge crosses; a convex polygon gains at most one corner.
        for (int i = 0; i < n && m < PaintOp::MAX_CORE_CORNERS; ++i) {
            const int j = i + 1 == n ? 0 : i + 1;
            const double si = a * u[i] + b * v[i] - c, sj = a * u[j] + b * v[j] - c;
            if (si >= 0) {
                cu[m] = u[i];
                cv[m++] = v[i];
            }
            if ((si >= 0) != (sj >= 0) && m < PaintOp::MAX_CORE_CORNERS) {
                const double t = si / (si - sj);
                cu[m] = u[i] + t * (u[j] - u[i]);
                cv[m++] = v[i] + t * (v[j] - v[i]);
            }
        }
        n = m;
        for (int i = 0; i < n; ++i) {
            u[i] = cu[i];
            v[i] = cv[i];
        }
        if (n < 3) return 0;
    }
    for (int i = 0; i < n; ++i) {
        us[i] = u[i];
        vs[i] = v[i];
    }
    return n;
}

int PaintOpBuilder::Quad(const PaintCorner c[4], const PaintImage& image, const PixelBox& texels, Color tint,
                         bool additive, const PixelBox& clip, PaintOp out[2]) {
    const float dx = c[0].X + c[2].X - c[1].X - c[3].X, dy = c[0].Y + c[2].Y - c[1].Y - c[3].Y;
    const float extent = std::fabs(c[2].X - c[0].X) + std::fabs(c[2].Y - c[0].Y);
    if (std::fabs(dx) + std::fabs(dy) <= std::max(1e-3f, extent * 1e-5f))
        return Polygon(c, 4, image, texels, tint, additive, clip, out[0]) ? 1 : 0;
    const PaintCorner first[3] = {c[0], c[1], c[2]}, second[3] = {c[0], c[2], c[3]};
    int n = 0;
    if (Polygon(first, 3, image, texels, tint, additive, clip, out[n])) ++n;
    if (Polygon(second, 3, image, texels, tint, additive, clip, out[n])) ++n;
    return n;
}

}  // namespace engine
