/*
 * Turns paint steps into pixels, row by row. Polygon asks StepRows for the pixels of each row and
 * passes them in batches to RowParts, which sends textured polygons to the AffineSpans loops and
 * fills or copies the other kinds itself. Copy and Set walk their box directly, and Composite
 * merges a scratch target through a coverage map. Whole-step calls first clip the step's box to
 * the requested rows; RowParts clips nothing, so its spans must already lie inside the step and
 * the target.
 */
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

// The parts of a textured polygon's rows: every pixel samples where it would in a run from
// its row's x0, so a part of a row has the very pixels of the whole row.
void TexturedParts(const PaintOp& op, const PaintTarget& target, const RowSpan* parts, int count) {
    constexpr double ONE = 65536.0;
    // Tap positions in 16.16 fixed point, texel centres on whole numbers.
    auto fixed = [](double v) { return static_cast<int32_t>(std::clamp(v, -1e9, 1e9)); };
    SpanRun shared;
    shared.Pixels = op.Image.Premultiplied ? op.Image.Premultiplied : op.Image.Pixels;
    shared.PremultipliedPixels = op.Image.Premultiplied != nullptr;
    shared.FlatSquares = op.Image.FlatSquares;
    shared.Pitch = op.Image.Pitch;
    // Du and Dv are the texture steps for one pixel to the right. The map's y terms enter only
    // through each row's starting U and V.
    shared.Du = fixed(op.Ux * ONE);
    shared.Dv = fixed(op.Vx * ONE);
    shared.TexelX0 = op.TexelX0;
    shared.TexelY0 = op.TexelY0;
    shared.TexelX1 = op.TexelX1;
    shared.TexelY1 = op.TexelY1;
    shared.Tint = op.Tint;
    // 256 is the neutral tint factor, so four of them select the untinted loops. CopyRow's
    // Modulate uses 255 for the same purpose.
    shared.Tinted = op.Tint[0] != 256 || op.Tint[1] != 256 || op.Tint[2] != 256 || op.Tint[3] != 256;
    shared.Additive = op.Additive;
    shared.PremultipliedTarget = target.Premultiplied;
    // Handed to the loops a batch at a time.
    constexpr int BATCH = 64;
    SpanRow rows[BATCH];
    int n = 0;
    for (const RowSpan* part = parts; part != parts + count; ++part) {
        const double xc = part->X0 + 0.5, yc = part->Y + 0.5;
        SpanRow& row = rows[n];
        // The map is evaluated at the pixel centre, and the 0.5 taken off puts texel centres on
        // whole numbers. With Ux 1, Uy and U0 0 and X0 3, U is (3.5 - 0.5) * 65536, exactly texel
        // 3 with no fraction to blend.
        row.U = fixed((op.Ux * xc + op.Uy * yc + op.U0 - 0.5) * ONE);
        row.V = fixed((op.Vx * xc + op.Vy * yc + op.V0 - 0.5) * ONE);
        int x0 = part->X0;
        if (part->From > x0) {
            // The start is moved by whole multiples of the truncated step instead of evaluating
            // the map again, which would round differently. With Ux 1/3, Du is 21845 and thirty
            // pixels add 655350, where the map would add about 655360; a part would then differ
            // from the full row.
            const int64_t u = row.U + static_cast<int64_t>(shared.Du) * (part->From - x0),
                          v = row.V + static_cast<int64_t>(shared.Dv) * (part->From - x0);
            // Positions past 32 bits are drawn from x0: the pixels before `from` are painted
            // over later anyway.
            if (u == static_cast<int32_t>(u) && v == static_cast<int32_t>(v)) {
                row.U = static_cast<int32_t>(u);
                row.V = static_cast<int32_t>(v);
                x0 = part->From;
            }
        }
        row.Row = target.Pixels + static_cast<std::ptrdiff_t>(part->Y) * target.Pitch + x0;
        row.Count = part->To - x0;
        row.Room = target.Width - part->To;  // a band holds whole rows
        if (++n == BATCH) {
            AffineSpans::DrawRows(shared, rows, n);
            n = 0;
        }
    }
    if (n > 0) AffineSpans::DrawRows(shared, rows, n);
}

void FillSpan(const PaintOp& op, uint32_t* row, int x0, int x1, bool premultipliedTarget) {
    const uint32_t s = op.Fill;
    // Additive is tested first because the shortcuts below hold only for blending over: there an
    // opaque fill replaces the target and one with zero alpha changes nothing.
    if (op.Additive) {
        for (int x = x0; x < x1; ++x) row[x] = pixel::Add(s, row[x], premultipliedTarget);
    } else if (s >> 24 == 255) {
        std::fill(row + x0, row + x1, s);
    } else if (s >> 24 != 0) {
        for (int x = x0; x < x1; ++x) row[x] = pixel::Over(s, row[x]);
    }
}

// Clips the rows and leaves the columns alone. Box rows 10 to 20 in band 16 to 32 give 16 to 20;
// in band 32 to 48 they give the inverted 32 to 20, so callers check Empty() before drawing.
PixelBox Rows(const PixelBox& box, int rowsFrom, int rowsTo) {
    return {box.X0, std::max(box.Y0, rowsFrom), box.X1, std::min(box.Y1, rowsTo)};
}

// y is widened before the multiplication so that the offset is not computed in int, where it could
// overflow.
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
        // Written as a negation so that an edge with a NaN end is dropped along with the level
        // ones, which also keeps Dy above zero for the division in Span.
        if (!(ya < yb)) continue;
        Xa[Count] = xa;
        Ya[Count] = ya;
        Yb[Count] = yb;
        Dx[Count] = xb - xa;
        Dy[Count] = yb - ya;
        ++Count;
    }
    // An empty range makes the next Span call look up its owners instead of using those of the
    // previous polygon.
    _ownedFrom = 1e300;
    _ownedUntil = -1e300;
}

void AffineRaster::Edges::FindOwners(double yc) const {
    _owners = 0;
    _ownedFrom = -1e300;
    _ownedUntil = 1e300;
    for (int i = 0; i < Count; ++i) {
        // The half-open test gives a row centre that falls exactly on a side corner to one of the
        // two edges meeting there, not both.
        if (yc >= Ya[i] && yc < Yb[i]) _owner[_owners++] = i;
        // Narrows the range to the nearest edge ends around yc. For a triangle with corners at y
        // 0, 4 and 10, yc 2.5 gives [0, 4), so rows 0 to 3 share one lookup. Past the bottom, yc
        // 10.5 gives [10, 1e300) with no owners, so misses are cached as well.
        for (const double end : {Ya[i], Yb[i]}) {
            if (end <= yc) _ownedFrom = std::max(_ownedFrom, end);
            else _ownedUntil = std::min(_ownedUntil, end);
        }
    }
}

// Holds a reference to the step, not a copy, so the step must outlive this object.
AffineRaster::StepRows::StepRows(const PaintOp& op)
    : _op(op), _polygon(op.What == PaintOp::Kind::Polygon) {
    // With fewer than three corners the edge list stays empty, Span finds no owners and Pixels
    // reports nothing for any row.
    if (_polygon && op.Count >= 3) _edges.Set(op.X, op.Y, std::min(op.Count, 4));
    if (op.Covers == PaintOp::Cover::Core) _core.Set(op.CoreX, op.CoreY, std::min(op.CoreCount, Edges::MAX));
}

void AffineRaster::RowParts(const PaintOp& op, const PaintTarget& target, const RowSpan* parts, int count) {
    // Textured polygons take the whole list at once, so that AffineSpans can draw several rows per
    // call.
    if (op.What == PaintOp::Kind::Polygon && op.Image.Pixels) return TexturedParts(op, target, parts, count);
    for (const RowSpan* part = parts; part != parts + count; ++part) {
        uint32_t* row = Row(target, part->Y);
        switch (op.What) {
            case PaintOp::Kind::Polygon: FillSpan(op, row, part->From, part->To, target.Premultiplied); break;
            case PaintOp::Kind::Copy: CopyRow(op, row, part->Y, part->From, part->To); break;
            case PaintOp::Kind::Set: std::fill(row + part->From, row + part->To, op.Fill); break;
            default: break;
        }
    }
}

void AffineRaster::Polygon(const PaintOp& op, const PaintTarget& target, int rowsFrom, int rowsTo) {
    const PixelBox box = Rows(op.Box, rowsFrom, rowsTo);
    if (box.Empty() || op.Count < 3) return;
    // Built anew in each call because Span updates cached owners even though it is const; threads
    // drawing different bands must not share one.
    const StepRows rows(op);
    constexpr int BATCH = 64;
    RowSpan parts[BATCH];
    int n = 0;
    for (int y = box.Y0; y < box.Y1; ++y) {
        int x0 = 0, x1 = 0;
        if (!rows.Pixels(y, x0, x1)) continue;
        // From equals X0 because the whole row is drawn, so TexturedParts has no start to move.
        parts[n] = {y, x0, x0, x1};
        if (++n == BATCH) {
            RowParts(op, target, parts, n);
            n = 0;
        }
    }
    // Draws what the last full batch left: 150 rows go out as 64, 64 and 22.
    if (n > 0) RowParts(op, target, parts, n);
}

void AffineRaster::CopyRow(const PaintOp& op, uint32_t* row, int y, int from, int to) {
    // Must not be negative, since the memcpy below turns it into an unsigned size.
    const int n = to - from;
    const bool untinted = op.Modulate[0] == 255 && op.Modulate[1] == 255 && op.Modulate[2] == 255 &&
                          op.Modulate[3] == 255 && !op.Additive;
    const int sy = op.FromY + (op.FlipY ? -(y - op.Box.Y0) : y - op.Box.Y0);
    // The source position is measured from the box and not from the span, so a partial span reads
    // the same texels as the full row. With FlipX, FromX 15, Box.X0 100 and from 103, it starts at
    // texel 12 and walks down to 11, 10 and so on.
    const int sx = op.FromX + (op.FlipX ? -(from - op.Box.X0) : from - op.Box.X0);
    const uint32_t* src = op.Image.Pixels + static_cast<std::ptrdiff_t>(sy) * op.Image.Pitch + sx;
    uint32_t* dst = row + from;
    const int step = op.FlipX ? -1 : 1;
    // A plain, untinted copy overwrites the target without blending. Plain has no effect once a
    // tint or additive blending is set.
    if (op.Plain && untinted) {
        if (!op.FlipX) std::memcpy(dst, src, static_cast<size_t>(n) * 4);
        else for (int x = 0; x < n; ++x) dst[x] = src[-x];
    } else if (untinted) {
        if (!op.FlipX) SoftwareBlit::BlendRow(src, dst, n);
        else for (int x = 0; x < n; ++x) dst[x] = SoftwareBlit::BlendPixel(src[-x], dst[x]);
    } else {
        // One call serves both directions, because the step of -1 walks the source backwards.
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
        // Coverage, scratch and target are all indexed by the same x and y, so the three must
        // share one origin.
        const uint8_t* cov = mask.Coverage + static_cast<std::ptrdiff_t>(y) * mask.CoveragePitch;
        const uint32_t* src = Row(scratch, y);
        uint32_t* dst = Row(target, y);
        // Coverage is a yes or no test here: any non-zero byte counts as inside, with no partial
        // weight. When Inside is false the choice is reversed and pixels with a zero byte are the
        // ones drawn.
        for (int x = box.X0; x < box.X1; ++x)
            if ((cov[x] != 0) == mask.Inside) dst[x] = pixel::Over(src[x], dst[x]);
    }
}

}  // namespace engine
