#pragma once
// Private to the renderer: the pixel loops of the headless canvas's steps (PaintOp).
#include <cstdint>

#include "engine/render/PaintOp.h"

namespace engine {

// A target the loops write: ARGB8888 rows of Pitch pixels.
struct PaintTarget {
    uint32_t* Pixels = nullptr;
    int Pitch = 0;
    int Width = 0, Height = 0;
    // A premultiplied target (the mask scratch) also adds alpha under additive steps.
    bool Premultiplied = false;
};

// Pixels [From, To) of row Y of a step, whose drawn pixels on that row start at X0.
struct RowSpan {
    int Y = 0, X0 = 0, From = 0, To = 0;
};

// Each call draws only rows [RowsFrom, RowsTo) of the step, so horizontal bands of one
// target can be drawn on different threads; a pixel's value never depends on the band.
//
// Coverage rule, the same for every shape: a pixel is drawn when its centre lies inside the
// shape, left and top edges included, right and bottom edges excluded. So an axis-aligned
// quad from x0 to x1 covers the pixels ceil(x0 - 0.5) .. ceil(x1 - 0.5) - 1 whatever its
// rotation, and two quads sharing an edge neither overlap nor leave a gap.
class AffineRaster {
    static void CopyRow(const PaintOp& op, uint32_t* row, int y, int from, int to);

public:
    // A convex polygon, sampled bilinearly through the step's map (premultiplied taps), tinted,
    // and blended over (or added to) the target.
    static void Polygon(const PaintOp& op, const PaintTarget& target, int rowsFrom, int rowsTo);
    // A 1:1 copy with SDL's own blend arithmetic.
    static void Copy(const PaintOp& op, const PaintTarget& target, int rowsFrom, int rowsTo);
    // Sets every pixel of `box` in `target` to `value`.
    static void Set(const PixelBox& box, uint32_t value, const PaintTarget& target, int rowsFrom, int rowsTo);
    // Lays the premultiplied `scratch` over `target` inside `box` where the coverage lets it.
    static void Composite(const PaintOp& mask, const PaintTarget& scratch, const PaintTarget& target, int rowsFrom,
                          int rowsTo);

    // A convex polygon's edges, set up once for the crossings of many rows.
    struct Edges {
        static constexpr int MAX = 8;
        int Count = 0;
        double Xa[MAX] = {}, Ya[MAX] = {}, Yb[MAX] = {}, Dx[MAX] = {}, Dy[MAX] = {};
        // The polygon of `count` (at most MAX) corners.
        void Set(const float* xs, const float* ys, int count);
        // The crossings of the row centre `yc`; false when the row misses the polygon.
        // Cheapest for rows asked top to bottom.
        bool Span(double yc, double& left, double& right) const {
            if (!(yc >= _ownedFrom && yc < _ownedUntil)) FindOwners(yc);
            double l = 1e300, r = -1e300;
            for (int k = 0; k < _owners; ++k) {
                const int i = _owner[k];
                const double x = Xa[i] + (yc - Ya[i]) * Dx[i] / Dy[i];
                l = x < l ? x : l;
                r = r < x ? x : r;
            }
            left = l;
            right = r;
            return _owners >= 2;
        }

    private:
        // The edges owning row centre yc, and the stretch of row centres [_ownedFrom,
        // _ownedUntil) around it that no edge starts or ends in, so the same edges own them
        // all: a cache of Span's, for the rows that follow.
        void FindOwners(double yc) const;
        mutable double _ownedFrom = 1e300, _ownedUntil = -1e300;  // none found yet
        mutable int _owner[MAX] = {}, _owners = 0;
    };

    // The rows of one Polygon, Copy or Set step, for drawing only the parts of it that no
    // later step paints over. Set up once per step; its calls are cheap enough for every row.
    class StepRows {
    public:
        explicit StepRows(const PaintOp& op);
        // The pixels [x0, x1) of row y the step draws (false when none) ...
        bool Pixels(int y, int& x0, int& x1) const {
            if (y < _op.Box.Y0 || y >= _op.Box.Y1) return false;
            if (!_polygon) {
                x0 = _op.Box.X0;
                x1 = _op.Box.X1;
                return x1 > x0;
            }
            double left = 0, right = 0;
            if (!_edges.Span(y + 0.5, left, right)) return false;
            // Pixels whose centre x + 0.5 lies in [left, right).
            x0 = CeilClamped(left - 0.5, _op.Box.X0, _op.Box.X1);
            x1 = CeilClamped(right - 0.5, _op.Box.X0, _op.Box.X1);
            return x1 > x0;
        }
        // ... those of them [c0, c1) it paints opaque whatever lies beneath (PaintOp::Covers).
        bool Covered(int y, int x0, int x1, int& c0, int& c1) const {
            if (_op.Covers == PaintOp::Cover::None) return false;
            c0 = x0;
            c1 = x1;
            if (_op.Covers == PaintOp::Cover::Core) {
                double left = 0, right = 0;
                if (!_core.Span(y + 0.5, left, right)) return false;
                c0 = CeilClamped(left - 0.5, x0, x1);
                c1 = CeilClamped(right - 0.5, x0, x1);
            }
            return c1 > c0;
        }

    private:
        // ceil(v) within [lo, hi]: a truncation and a compare, where std::ceil is a long
        // sequence on processors without a rounding instruction.
        static int CeilClamped(double v, int lo, int hi) {
            if (!(v > lo)) return lo;
            if (!(v < hi)) return hi;
            const int t = static_cast<int>(v);
            return t + (v > t);
        }

        const PaintOp& _op;
        bool _polygon = false;  // a polygon of at least three corners: rows from its edges
        Edges _edges, _core;    // the polygon's and, under Cover::Core, the core's
    };

    // Parts of a step's rows (any rows, any order, none overlapping), each pixel drawn
    // exactly as the whole row draws it.
    static void RowParts(const PaintOp& op, const PaintTarget& target, const RowSpan* parts, int count);

    // Premultiplied source over a target pixel (straight or premultiplied: the same sum).
    static uint32_t Over(uint32_t s, uint32_t d);
};

}  // namespace engine
