#pragma once
// Private to the renderer: the headless canvas's own drawing. Steps are collected in draw
// order and carried out together, split into horizontal bands drawn on a few threads.
#include <cstdint>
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

private:
    void DrawBand(int band);

    PaintTarget _target;
    // Steps in draw order; cleared (capacity kept) after each flush, so a steady frame
    // allocates nothing.
    std::vector<PaintOp> _ops;
    // The mask scratch: one premultiplied pixel per target pixel, made on the first mask.
    std::vector<uint32_t> _scratch;
    bool _maskOpen = false;
    int _bands = 1, _bandRows = 0;
    BandWorkers _workers;
};

}  // namespace engine
