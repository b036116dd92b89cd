#include "engine/render/CanvasPainter.h"

#include <algorithm>

namespace engine {

namespace {
// Below this many pixels of work a frame is drawn on the calling thread alone: waking the
// pool would cost more than it saves.
constexpr int64_t PIXELS_WORTH_THREADS = 64 * 1024;
constexpr int BANDS_PER_THREAD = 4;
// Rows of a band at most, even on one thread: a band's rows of the target stay in the
// processor's cache while every step is drawn into them (a whole 720 x 1280 canvas does not).
constexpr int64_t BAND_PIXELS_IN_CACHE = 64 * 1024;
}  // namespace

void CanvasPainter::SetTarget(uint32_t* pixels, int pitch, int width, int height) {
    _ops.clear();
    _maskOpen = false;
    _target = {pixels, pitch, width, height, false};
}

void CanvasPainter::Add(const PaintOp& op) {
    if (op.Box.Empty()) return;
    // A clear that an opaque picture then covers whole (a room's background) never shows.
    if (op.What == PaintOp::Kind::Copy && op.Plain && !_ops.empty() && _ops.back().What == PaintOp::Kind::Set &&
        op.Box.Intersect(_ops.back().Box) == _ops.back().Box)
        _ops.pop_back();
    _ops.push_back(op);
}

void CanvasPainter::Fill(uint32_t argb) {
    PaintOp op;
    op.What = PaintOp::Kind::Set;
    op.Box = {0, 0, _target.Width, _target.Height};
    op.Fill = argb;
    op.Covers = PaintOp::Cover::Whole;
    Add(op);
}

void CanvasPainter::BeginMask(const PixelBox& box, bool inside, const uint8_t* coverage) {
    const size_t size = static_cast<size_t>(_target.Width) * _target.Height;
    if (_scratch.size() < size) _scratch.assign(size, 0);
    PaintOp op;
    op.What = PaintOp::Kind::MaskBegin;
    op.Box = box.Intersect({0, 0, _target.Width, _target.Height});
    op.Inside = inside;
    op.Coverage = coverage;
    op.CoveragePitch = _target.Width;
    _ops.push_back(op);
    _maskOpen = true;
}

void CanvasPainter::EndMask() {
    if (!_maskOpen) return;
    PaintOp op;
    op.What = PaintOp::Kind::MaskEnd;
    _ops.push_back(op);
    _maskOpen = false;
}

void CanvasPainter::DrawStep(const PaintOp& op, int from, int to, const PaintOp*& mask) const {
    const PaintTarget scratch{const_cast<uint32_t*>(_scratch.data()), _target.Width, _target.Width, _target.Height, true};
    const PaintTarget& into = mask ? scratch : _target;
    switch (op.What) {
        case PaintOp::Kind::Polygon: AffineRaster::Polygon(op, into, from, to); break;
        case PaintOp::Kind::Copy: AffineRaster::Copy(op, into, from, to); break;
        case PaintOp::Kind::MaskBegin:
            AffineRaster::Set(op.Box, 0, scratch, from, to);
            mask = &op;
            break;
        case PaintOp::Kind::MaskEnd:
            if (mask) AffineRaster::Composite(*mask, scratch, _target, from, to);
            mask = nullptr;
            break;
        case PaintOp::Kind::Set: AffineRaster::Set(op.Box, op.Fill, into, from, to); break;
    }
}

void CanvasPainter::DrawBand(int band) {
    const int from = band * _bandRows, to = std::min(_target.Height, from + _bandRows);
    if (_skipHidden) return DrawVisibleParts(band, from, to);
    _bandStates[static_cast<size_t>(band)].Hidden = 0;
    const PaintOp* mask = nullptr;
    for (const PaintOp& op : _ops) DrawStep(op, from, to, mask);
}

void CanvasPainter::DrawVisibleParts(int band, int from, int to) {
    BandState& state = _bandStates[static_cast<size_t>(band)];
    const int rows = std::max(0, to - from);
    state.Covered.resize(static_cast<size_t>(rows) * MAX_COVERED);
    state.CoveredCount.assign(static_cast<size_t>(rows), 0);
    state.Parts.clear();
    state.Blocks.clear();
    state.Hidden = 0;
    // Last step first: each row of a step loses the runs later steps paint opaque, then
    // adds the run it paints opaque itself. Steps drawing into the mask scratch, and the
    // scratch laid over the target, are drawn whole and hide nothing.
    bool inMask = false;
    for (int k = static_cast<int>(_ops.size()) - 1; k >= 0; --k) {
        const PaintOp& op = _ops[static_cast<size_t>(k)];
        if (op.What == PaintOp::Kind::MaskEnd) inMask = true;
        if (inMask || op.What == PaintOp::Kind::MaskBegin || op.What == PaintOp::Kind::MaskEnd) {
            if (op.What == PaintOp::Kind::MaskBegin) inMask = false;
            state.Blocks.push_back({k, static_cast<int>(state.Parts.size()), true});
            continue;
        }
        const int y0 = std::max(from, op.Box.Y0), y1 = std::min(to, op.Box.Y1);
        if (y0 >= y1) continue;
        state.Blocks.push_back({k, static_cast<int>(state.Parts.size()), false});
        const AffineRaster::StepRows rows(op);
        for (int y = y0; y < y1; ++y) {
            int x0 = 0, x1 = 0;
            if (!rows.Pixels(y, x0, x1)) continue;
            std::pair<int, int>* runs = &state.Covered[static_cast<size_t>(y - from) * MAX_COVERED];
            uint8_t& count = state.CoveredCount[static_cast<size_t>(y - from)];
            // The row minus the runs painted over later.
            int at = x0;
            for (int i = 0; i < count && at < x1; ++i) {
                if (runs[i].second <= at) continue;
                if (runs[i].first >= x1) break;
                if (runs[i].first > at) state.Parts.push_back({y, x0, at, runs[i].first});
                state.Hidden += std::min(x1, runs[i].second) - std::max(at, runs[i].first);
                at = runs[i].second;
            }
            if (at < x1) state.Parts.push_back({y, x0, at, x1});
            int c0 = 0, c1 = 0;
            if (!rows.Covered(y, x0, x1, c0, c1)) continue;
            // Merge [c0, c1) into the sorted runs; a row already holding as many runs as it
            // keeps only drops the new one (it then hides less, never more).
            int first = 0;
            while (first < count && runs[first].second < c0) ++first;
            int last = first;
            while (last < count && runs[last].first <= c1) ++last;
            if (last > first) {
                c0 = std::min(c0, runs[first].first);
                c1 = std::max(c1, runs[last - 1].second);
            } else if (count == MAX_COVERED) {
                continue;
            }
            const int removed = last - first;
            // (By hand: a library move of a few pairs is a call to memmove.)
            if (removed == 0)
                for (int i = count; i > first; --i) runs[i] = runs[i - 1];
            else
                for (int i = last; i < count; ++i) runs[i - removed + 1] = runs[i];
            runs[first] = {c0, c1};
            count = static_cast<uint8_t>(count - removed + 1);
        }
    }
    // Drawn in step order: the steps were collected last step first.
    const PaintOp* mask = nullptr;
    int end = static_cast<int>(state.Parts.size());
    for (auto block = state.Blocks.rbegin(); block != state.Blocks.rend(); ++block) {
        const PaintOp& op = _ops[static_cast<size_t>(block->Op)];
        if (block->Whole) DrawStep(op, from, to, mask);
        else if (end > block->First) AffineRaster::RowParts(op, _target, &state.Parts[static_cast<size_t>(block->First)], end - block->First);
        end = block->First;
    }
}

int64_t CanvasPainter::LastHiddenPixels() const {
    int64_t hidden = 0;
    for (int band = 0; band < _bands && band < static_cast<int>(_bandStates.size()); ++band)
        hidden += _bandStates[static_cast<size_t>(band)].Hidden;
    return hidden;
}

void CanvasPainter::Flush() {
    if (_maskOpen) EndMask();
    if (_ops.empty() || !_target.Pixels) {
        _ops.clear();
        return;
    }
    int64_t work = 0;
    for (const PaintOp& op : _ops)
        work += static_cast<int64_t>(op.Box.X1 - op.Box.X0) * (op.Box.Y1 - op.Box.Y0);
    // More bands than threads, so a thread done with an empty band takes another.
    const int cached = static_cast<int>(std::min<int64_t>(
        _target.Height, static_cast<int64_t>(_target.Width) * _target.Height / BAND_PIXELS_IN_CACHE + 1));
    const int threads = _workers.Threads();
    _bands = work < PIXELS_WORTH_THREADS ? 1
                                         : std::clamp(threads > 1 ? std::max(threads * BANDS_PER_THREAD, cached) : cached, 1,
                                                      std::max(1, _target.Height / 8));
    _bandRows = (_target.Height + _bands - 1) / _bands;
    if (_bandStates.size() < static_cast<size_t>(_bands)) _bandStates.resize(static_cast<size_t>(_bands));
    _workers.Run(_bands, [this](int band) { DrawBand(band); });
    _ops.clear();
}

}  // namespace engine
