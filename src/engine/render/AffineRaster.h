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
        int Count = 0;
        double Xa[4] = {}, Ya[4] = {}, Yb[4] = {}, Dx[4] = {}, Dy[4] = {};
        // The polygon of `count` (at most 4) corners.
        void Set(const float* xs, const float* ys, int count);
        // The crossings of the row centre `yc`; false when the row misses the polygon.
        bool Span(double yc, double& left, double& right) const;
    };

    // One row of a Polygon, Copy or Set step, for drawing only the parts of it that no later
    // step paints over: the pixels [x0, x1) of row y the step draws (false when none;
    // `edges`: a polygon's own) ...
    static bool RowPixels(const PaintOp& op, const Edges& edges, int y, int& x0, int& x1);
    // ... those of them it paints opaque whatever lies beneath (PaintOp::Covers; `core`: the
    // edges of CoreX/CoreY) ...
    static bool CoveredPixels(const PaintOp& op, const Edges& core, int y, int x0, int x1, int& c0, int& c1);
    // ... and pixels [from, to) of them drawn, each exactly as the whole row draws it.
    static void RowPart(const PaintOp& op, const PaintTarget& target, int y, int x0, int from, int to);

    // Premultiplied source over a target pixel (straight or premultiplied: the same sum).
    static uint32_t Over(uint32_t s, uint32_t d);
};

}  // namespace engine
