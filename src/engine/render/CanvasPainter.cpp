#include "engine/render/CanvasPainter.h"

#include <algorithm>

namespace engine {

namespace {
// Below this many pixels of work a frame is drawn on the calling thread alone: waking the
// pool would cost more than it saves.
constexpr int64_t PIXELS_WORTH_THREADS = 64 * 1024;
constexpr int BANDS_PER_THREAD = 4;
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

void CanvasPainter::DrawBand(int band) {
    const int from = band * _bandRows, to = std::min(_target.Height, from + _bandRows);
    const PaintTarget scratch{_scratch.data(), _target.Width, _target.Width, _target.Height, true};
    const PaintOp* mask = nullptr;
    for (const PaintOp& op : _ops) {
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
    _bands = work < PIXELS_WORTH_THREADS || _workers.Threads() <= 1
                 ? 1
                 : std::clamp(_workers.Threads() * BANDS_PER_THREAD, 1, std::max(1, _target.Height / 8));
    _bandRows = (_target.Height + _bands - 1) / _bands;
    _workers.Run(_bands, [this](int band) { DrawBand(band); });
    _ops.clear();
}

}  // namespace engine
