#include "engine/render/AffineRaster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/render/AffineSpans.h"
#include "engine/render/PixelArithmetic.h"
#include "engine/render/SoftwareBlit.h"

namespace engine {

namespace {

// Pixels [from, to) of the row whose drawn pixels start at x0: every pixel samples where
// it would in a run from x0, so a part of a row has the very pixels of the whole row.
void TexturedSpan(const PaintOp& op, uint32_t* row, int x0, int from, int to, double yc, bool tinted, bool premultipliedTarget) {
    constexpr double ONE = 65536.0;
    const double xc = x0 + 0.5;
    // Tap positions in 16.16 fixed point, texel centres on whole numbers.
    auto fixed = [](double v) { return static_cast<int32_t>(std::clamp(v, -1e9, 1e9)); };
    SpanRun run;
    run.Pixels = op.Image.Premultiplied ? op.Image.Premultiplied : op.Image.Pixels;
    run.PremultipliedPixels = op.Image.Premultiplied != nullptr;
    run.FlatSquares = op.Image.FlatSquares;
    run.Pitch = op.Image.Pitch;
    run.U = fixed((op.Ux * xc + op.Uy * yc + op.U0 - 0.5) * ONE);
    run.V = fixed((op.Vx * xc + op.Vy * yc + op.V0 - 0.5) * ONE);
    run.Du = fixed(op.Ux * ONE);
    run.Dv = fixed(op.Vx * ONE);
    if (from > x0) {
        const int64_t u = run.U + static_cast<int64_t>(run.Du) * (from - x0), v = run.V + static_cast<int64_t>(run.Dv) * (from - x0);
        // Positions past 32 bits are drawn from x0: the pixels before `from` are painted
        // over later anyway.
        if (u == static_cast<int32_t>(u) && v == static_cast<int32_t>(v)) {
            run.U = static_cast<int32_t>(u);
            run.V = static_cast<int32_t>(v);
            x0 = from;
        }
    }
    run.Row = row + x0;
    run.Count = to - x0;
    run.TexelX0 = op.TexelX0;
    run.TexelY0 = op.TexelY0;
    run.TexelX1 = op.TexelX1;
    run.TexelY1 = op.TexelY1;
    run.Tint = op.Tint;
    run.Tinted = tinted;
    run.Additive = op.Additive;
    run.PremultipliedTarget = premultipliedTarget;
    AffineSpans::Draw(run);
}

void FillSpan(const PaintOp& op, uint32_t* row, int x0, int x1, bool premultipliedTarget) {
    const uint32_t s = op.Fill;
    if (op.Additive) {
        for (int x = x0; x < x1; ++x) row[x] = pixel::Add(s, row[x], premultipliedTarget);
    } else if (s >> 24 == 255) {
        std::fill(row + x0, row + x1, s);
    } else if (s >> 24 != 0) {
        for (int x = x0; x < x1; ++x) row[x] = pixel::Over(s, row[x]);
    }
}

PixelBox Rows(const PixelBox& box, int rowsFrom, int rowsTo) {
    return {box.X0, std::max(box.Y0, rowsFrom), box.X1, std::min(box.Y1, rowsTo)};
}

uint32_t* Row(const PaintTarget& t, int y) { return t.Pixels + static_cast<std::ptrdiff_t>(y) * t.Pitch; }

}  // namespace

uint32_t AffineRaster::Over(uint32_t s, uint32_t d) { return pixel::Over(s, d); }

// An edge owns the rows from its upper end (included) to its lower end (excluded), and its
// ends are taken in that order, so two shapes sharing an edge get the same crossing.
// Level edges own no row.
void AffineRaster::Edges::Set(const float* xs, const float* ys, int count) {
    Count = 0;
    for (int i = 0; i < count; ++i) {
        const int j = i + 1 == count ? 0 : i + 1;
        double xa = xs[i], ya = ys[i], xb = xs[j], yb = ys[j];
        if (ya > yb) {
            std::swap(xa, xb);
            std::swap(ya, yb);
        }
        if (!(ya < yb)) continue;
        Xa[Count] = xa;
        Ya[Count] = ya;
        Yb[Count] = yb;
        Dx[Count] = xb - xa;
        Dy[Count] = yb - ya;
        ++Count;
    }
    // Spare slots own no row (and divide by one).
    for (int i = Count; i < 4; ++i) {
        Xa[i] = Ya[i] = Yb[i] = Dx[i] = 0;
        Dy[i] = 1;
    }
}

// Every slot worked out and the rows' own kept, with no branch: the same sums as edge by
// edge, as cheap as one.
bool AffineRaster::Edges::Span(double yc, double& left, double& right) const {
    int found = 0;
    double l = 1e300, r = -1e300;
    for (int i = 0; i < 4; ++i) {
        const bool own = yc >= Ya[i] && yc < Yb[i];
        const double x = Xa[i] + (yc - Ya[i]) * Dx[i] / Dy[i];
        l = own && x < l ? x : l;
        r = own && r < x ? x : r;
        found += own;
    }
    left = l;
    right = r;
    return found >= 2;
}

bool AffineRaster::RowPixels(const PaintOp& op, const Edges& edges, int y, int& x0, int& x1) {
    if (y < op.Box.Y0 || y >= op.Box.Y1) return false;
    if (op.What != PaintOp::Kind::Polygon) {
        x0 = op.Box.X0;
        x1 = op.Box.X1;
        return x1 > x0;
    }
    double left = 0, right = 0;
    if (op.Count < 3 || !edges.Span(y + 0.5, left, right)) return false;
    // Pixels whose centre x + 0.5 lies in [left, right).
    const double lo = op.Box.X0, hi = op.Box.X1;
    x0 = static_cast<int>(std::ceil(std::clamp(left - 0.5, lo, hi)));
    x1 = static_cast<int>(std::ceil(std::clamp(right - 0.5, lo, hi)));
    return x1 > x0;
}

bool AffineRaster::CoveredPixels(const PaintOp& op, const Edges& core, int y, int x0, int x1, int& c0, int& c1) {
    if (op.Covers == PaintOp::Cover::None) return false;
    c0 = x0;
    c1 = x1;
    if (op.Covers == PaintOp::Cover::Core) {
        double left = 0, right = 0;
        if (!core.Span(y + 0.5, left, right)) return false;
        c0 = std::max(x0, static_cast<int>(std::ceil(std::clamp(left - 0.5, static_cast<double>(x0), static_cast<double>(x1)))));
        c1 = std::min(x1, static_cast<int>(std::ceil(std::clamp(right - 0.5, static_cast<double>(x0), static_cast<double>(x1)))));
    }
    return c1 > c0;
}

void AffineRaster::RowPart(const PaintOp& op, const PaintTarget& target, int y, int x0, int from, int to) {
    uint32_t* row = Row(target, y);
    switch (op.What) {
        case PaintOp::Kind::Polygon:
            if (!op.Image.Pixels) {
                FillSpan(op, row, from, to, target.Premultiplied);
            } else {
                const bool tinted = op.Tint[0] != 256 || op.Tint[1] != 256 || op.Tint[2] != 256 || op.Tint[3] != 256;
                TexturedSpan(op, row, x0, from, to, y + 0.5, tinted, target.Premultiplied);
            }
            break;
        case PaintOp::Kind::Copy: CopyRow(op, row, y, from, to); break;
        case PaintOp::Kind::Set: std::fill(row + from, row + to, op.Fill); break;
        default: break;
    }
}

void AffineRaster::Polygon(const PaintOp& op, const PaintTarget& target, int rowsFrom, int rowsTo) {
    const PixelBox box = Rows(op.Box, rowsFrom, rowsTo);
    if (box.Empty() || op.Count < 3) return;
    Edges edges;
    edges.Set(op.X, op.Y, op.Count);
    for (int y = box.Y0; y < box.Y1; ++y) {
        int x0 = 0, x1 = 0;
        if (RowPixels(op, edges, y, x0, x1)) RowPart(op, target, y, x0, x0, x1);
    }
}

void AffineRaster::CopyRow(const PaintOp& op, uint32_t* row, int y, int from, int to) {
    const int n = to - from;
    const bool untinted = op.Modulate[0] == 255 && op.Modulate[1] == 255 && op.Modulate[2] == 255 &&
                          op.Modulate[3] == 255 && !op.Additive;
    const int sy = op.FromY + (op.FlipY ? -(y - op.Box.Y0) : y - op.Box.Y0);
    const int sx = op.FromX + (op.FlipX ? -(from - op.Box.X0) : from - op.Box.X0);
    const uint32_t* src = op.Image.Pixels + static_cast<std::ptrdiff_t>(sy) * op.Image.Pitch + sx;
    uint32_t* dst = row + from;
    const int step = op.FlipX ? -1 : 1;
    if (op.Plain && untinted) {
        if (!op.FlipX) std::memcpy(dst, src, static_cast<size_t>(n) * 4);
        else for (int x = 0; x < n; ++x) dst[x] = src[-x];
    } else if (untinted) {
        if (!op.FlipX) SoftwareBlit::BlendRow(src, dst, n);
        else for (int x = 0; x < n; ++x) dst[x] = SoftwareBlit::BlendPixel(src[-x], dst[x]);
    } else {
        SoftwareBlit::ModulateRow(src, step, dst, n, op.Modulate, op.Additive);
    }
}

void AffineRaster::Copy(const PaintOp& op, const PaintTarget& target, int rowsFrom, int rowsTo) {
    const PixelBox box = Rows(op.Box, rowsFrom, rowsTo);
    if (box.Empty()) return;
    for (int y = box.Y0; y < box.Y1; ++y) CopyRow(op, Row(target, y), y, box.X0, box.X1);
}

void AffineRaster::Set(const PixelBox& whole, uint32_t value, const PaintTarget& target, int rowsFrom, int rowsTo) {
    const PixelBox box = Rows(whole, rowsFrom, rowsTo);
    if (box.Empty()) return;
    for (int y = box.Y0; y < box.Y1; ++y) std::fill(Row(target, y) + box.X0, Row(target, y) + box.X1, value);
}

void AffineRaster::Composite(const PaintOp& mask, const PaintTarget& scratch, const PaintTarget& target, int rowsFrom,
                             int rowsTo) {
    const PixelBox box = Rows(mask.Box, rowsFrom, rowsTo);
    if (box.Empty()) return;
    for (int y = box.Y0; y < box.Y1; ++y) {
        const uint8_t* cov = mask.Coverage + static_cast<std::ptrdiff_t>(y) * mask.CoveragePitch;
        const uint32_t* src = Row(scratch, y);
        uint32_t* dst = Row(target, y);
        for (int x = box.X0; x < box.X1; ++x)
            if ((cov[x] != 0) == mask.Inside) dst[x] = pixel::Over(src[x], dst[x]);
    }
}

}  // namespace engine
