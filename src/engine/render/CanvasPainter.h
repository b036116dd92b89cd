#pragma once
// Private to the renderer: the headless canvas's own drawing. Steps are collected in draw
// order and carried out together, split into horizontal bands drawn on a few threads.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/AffineRaster.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/PaintOp.h"

namespace engine {

class CanvasPainter {
public:
    CanvasPainter() = default;
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    // The pixels the steps draw into (ARGB8888, straight alpha); pending steps are dropped.
    void SetTarget(uint32_t* pixels, int pitch, int width, int height);
    const PaintTarget& Target() const { return _target; }

    // Threads drawing a frame's bands at once (1: all on the caller). The picture is the
    // same whatever the count.
    void SetThreads(int threads) { _workers.SetThreads(threads); }
    int Threads() const { return _workers.Threads(); }

    void Add(const PaintOp& op);
    // Every pixel of the target becomes `argb` (a clear), in draw order with the other steps:
    // each band clears its own rows just before drawing them, while they are in the cache.
    void Fill(uint32_t argb);
    // Steps between BeginMask and EndMask draw into a transparent scratch that is then laid
    // over the target inside `box` where `coverage` (one byte per target pixel) is covered
    // (inside) or not (outside).
    void BeginMask(const PixelBox& box, bool inside, const uint8_t* coverage);
    void EndMask();
    bool InMask() const { return _maskOpen; }

    bool Pending() const { return !_ops.empty(); }
    // Carries out every pending step, then forgets them.
    void Flush();

    // Bands the last flush was split into.
    int LastBands() const { return _bands; }

    // Whether the parts of steps that later steps paint over opaque are skipped, in every
    // painter (on unless a test compares; not while a frame is drawn). The picture is the
    // same either way.
    static void SetSkipHidden(bool skip) { _skipHidden = skip; }
    // Pixels the last flush skipped as painted over.
    int64_t LastHiddenPixels() const;

private:
    // The parts of one step to draw in a band: Parts [First, the next block's First), or
    // with Whole the whole step within the band.
    struct Block {
        int Op = 0, First = 0;
        bool Whole = false;
    };
    // What one band works with, kept across flushes so a steady frame allocates nothing.
    // Each on cache lines of its own: bands side by side are drawn at the same time, and a
    // line shared by two (a part list's end, written with every part) would go back and
    // forth between their threads all along.
    struct alignas(64) BandState {
        // Per row of the band, up to MAX_COVERED sorted, disjoint pixel runs [first, second)
        // that steps after the one in hand paint opaque.
        std::vector<std::pair<int, int>> Covered;
        std::vector<uint8_t> CoveredCount;
        std::vector<RowSpan> Parts;  // each step's rows together ...
        std::vector<Block> Blocks;   // ... and the steps, collected last step first
        int64_t Hidden = 0;
    };
    static constexpr int MAX_COVERED = 8;
    static inline bool _skipHidden = true;

    void DrawBand(int band);
    void DrawStep(const PaintOp& op, int from, int to, const PaintOp*& mask) const;
    // The parts of every step in the band that stay visible, then drawn in step order.
    void DrawVisibleParts(int band, int from, int to);

    PaintTarget _target;
    // Steps in draw order; cleared (capacity kept) after each flush, so a steady frame
    // allocates nothing.
    std::vector<PaintOp> _ops;
    // The mask scratch: one premultiplied pixel per target pixel, made on the first mask.
    std::vector<uint32_t> _scratch;
    bool _maskOpen = false;
    int _bands = 1, _bandRows = 0;
    std::vector<BandState> _bandStates;  // one per band of the last flush
    BandWorkers _workers;
};

}  // namespace engine
