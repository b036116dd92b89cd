/*
 * Moves a content box within a viewport by drag, inertia and spring. Pointer handlers place the
 * content relative to where the press began, while LateUpdate moves it after release, measures
 * speed during a drag and reports changes. Both rely on Overshoot, which compares ContentBounds
 * with ViewBounds and returns the correction that closes a gap. Positions and velocities are in
 * canvas units, so pointer pixels are divided by CanvasScale first.
 */
#include "engine/ui/ScrollList.h"

#include <cmath>

#include "engine/input/PointerEvent.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Maps an overstretch of any length to less than the view size, keeping its sign: 100 past the
// edge of a 100 view yields about 35.5.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// The usual critically damped spring towards `target`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target; snapping there and dropping the speed
    // prevents oscillation.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

float Axis(Vec2 v, int i) { return i == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int i, float value) { (i == 0 ? v.x : v.y) = value; }

}  // namespace

RectTransform* ScrollList::Viewport() const {
    // An unset viewport falls back to the box on the list's own node.
    if (RectTransform* v = _viewport.Get()) return v;
    return NodePtr() ? GetNode().GetComponent<RectTransform>() : nullptr;
}

Rect ScrollList::ViewBounds() const {
    RectTransform* v = Viewport();
    return v ? v->LocalRect() : Rect{};
}

Rect ScrollList::ContentBounds() const {
    RectTransform* c = _content.Get();
    if (!c) return {};
    // The result is in the space of the content's parent and is compared directly with the
    // viewport's local box, so the content has to be a direct child of the viewport. Rotation is
    // not taken into account.
    const Vec3 p = c->GetNode().LocalPosition();
    const Vec3 s = c->GetNode().LocalScale();
    const Rect r = c->LocalRect();
    Rect b{p.x + r.xMin * s.x, p.y + r.yMin * s.y, p.x + r.xMax * s.x, p.y + r.yMax * s.y};
    // A negative scale swaps the edges, and the size tests below need them ordered.
    if (b.xMin > b.xMax) std::swap(b.xMin, b.xMax);
    if (b.yMin > b.yMax) std::swap(b.yMin, b.yMax);
    // Content smaller than the view behaves as if it filled the view around its pivot.
    const Rect view = ViewBounds();
    const Vec2 pivot = c->Pivot();
    if (b.Width() < view.Width()) {
        const float px = b.xMin + b.Width() * pivot.x;
        b.xMin = px - view.Width() * pivot.x;
        b.xMax = b.xMin + view.Width();
    }
    if (b.Height() < view.Height()) {
        // Content from 0 to 100 with pivot 1 in a view 300 high becomes -200 to 100: the top edge
        // stays and the box grows downwards.
        const float py = b.yMin + b.Height() * pivot.y;
        b.yMin = py - view.Height() * pivot.y;
        b.yMax = b.yMin + view.Height();
    }
    return b;
}

// Returns the correction to add, not the distance overshot. extraDelta lets a caller test a move
// before making it.
Vec2 ScrollList::Overshoot(Vec2 extraDelta) const {
    if (Movement == MovementType::Unrestricted) return {};
    const Rect content = ContentBounds(), view = ViewBounds();
    Vec2 offset;
    const bool axes[2] = {Horizontal, Vertical};
    const float cmin[2] = {content.xMin, content.yMin}, cmax[2] = {content.xMax, content.yMax};
    const float vmin[2] = {view.xMin, view.yMin}, vmax[2] = {view.xMax, view.yMax};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        const float lo = cmin[i] + Axis(extraDelta, i), hi = cmax[i] + Axis(extraDelta, i);
        // Content is at least as large as the view here, so a gap can open at one end at a time. A
        // view from 0 to 300 with content from 20 to 500 gives -20.
        if (lo > vmin[i] + 1e-3f) SetAxis(offset, i, vmin[i] - lo);
        else if (hi < vmax[i] - 1e-3f) SetAxis(offset, i, vmax[i] - hi);
    }
    return offset;
}

float ScrollList::CanvasScale() const {
    RectTransform* v = Viewport();
    Canvas* canvas = v ? Canvas::RootCanvasOf(v->GetNode()) : nullptr;
    if (!canvas) return 1;
    const Affine2 m = canvas->LocalToScreen(v->GetNode());
    // The root of the determinant is the mean scale of the two axes and ignores rotation.
    const float s = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    // Callers divide by this, so a collapsed canvas must not give zero.
    return s > 0 ? s : 1;
}

void ScrollList::MoveContentTo(Vec2 anchored) {
    if (RectTransform* c = _content.Get()) c->SetAnchoredPosition(anchored);
}

Vec2 ScrollList::NormalizedPosition() {
    if (_content.Get()) _content->Sync();
    const Rect content = ContentBounds(), view = ViewBounds();
    auto axis = [](float cmin, float csize, float vmin, float vsize) {
        // Content that fits has no hidden part to divide by, so the answer is just 0 or 1.
        if (csize <= vsize + 1e-3f) return vmin > cmin + 1e-3f ? 1.0f : 0.0f;
        // A view starting at 0 and 300 long, over content from -200 to 500, has 200 of 400 hidden
        // units before it: 0.5.
        return (vmin - cmin) / (csize - vsize);
    };
    return {axis(content.xMin, content.Width(), view.xMin, view.Width()),
            axis(content.yMin, content.Height(), view.yMin, view.Height())};
}

void ScrollList::SetNormalizedPosition(Vec2 position) {
    RectTransform* c = _content.Get();
    if (!c) return;
    c->Sync();
    const Rect content = ContentBounds(), view = ViewBounds();
    Vec2 anchored = c->AnchoredPosition();
    const float hiddenX = content.Width() - view.Width(), hiddenY = content.Height() - view.Height();
    // Shifts by the difference between the wanted and present edge, so the anchors need not be
    // known.
    anchored.x += (view.xMin - position.x * hiddenX) - content.xMin;
    anchored.y += (view.yMin - position.y * hiddenY) - content.yMin;
    MoveContentTo(anchored);
    // A jump must not carry on old motion, nor be measured as drag speed by the next LateUpdate.
    _velocity = {};
    _previousPosition = anchored;
}

void ScrollList::OnPointerDown(const PointerEvent& e) {
    RectTransform* c = _content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    _dragging = true;
    // Pressing catches content that is still gliding.
    _velocity = {};
    // At a scale of 2, a 40 pixel drag moves the content 20 units, which keeps it under the
    // pointer.
    _pointerStart = e.Position / CanvasScale();
    _contentStart = c->AnchoredPosition();
}

void ScrollList::OnPointerDrag(const PointerEvent& e) {
    RectTransform* c = _content.Get();
    if (!c || !_dragging) return;
    const Vec2 pointer = e.Position / CanvasScale();
    // Starting from the press position each time keeps the rubber effect from building up over
    // successive events.
    Vec2 position = _contentStart;
    if (Horizontal) position.x += pointer.x - _pointerStart.x;
    if (Vertical) position.y += pointer.y - _pointerStart.y;
    const Vec2 current = c->AnchoredPosition();
    const Vec2 offset = Overshoot(position - current);
    // This lands exactly on the limit. Elastic then gives back part of the pull: 100 too far in a
    // 100 view ends about 35.5 past the edge.
    position = position + offset;
    if (Movement == MovementType::Elastic) {
        const Rect view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.Width());
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.Height());
    }
    MoveContentTo(position);
}

// The velocity is kept, so LateUpdate can continue the motion from it.
void ScrollList::OnPointerUp(const PointerEvent& /*e*/) { _dragging = false; }

void ScrollList::LateUpdate() {
    RectTransform* c = _content.Get();
    if (!c) return;
    // Without a current world the step is zero, which skips motion and speed measurement but not
    // the change report.
    const float dt = World::Current() ? World::Current()->Clock().RealDeltaTime : 0.0f;
    Vec2 position = c->AnchoredPosition();
    if (!_dragging && dt > 0) {
        const Vec2 offset = Overshoot();
        for (int i = 0; i < 2; ++i) {
            if (!(i == 0 ? Horizontal : Vertical)) {
                SetAxis(_velocity, i, 0);
                continue;
            }
            // The spring takes precedence over inertia while the content is out of bounds, and
            // starts from the speed it already had.
            if (Movement == MovementType::Elastic && Axis(offset, i) != 0) {
                float speed = Axis(_velocity, i);
                const float p = Axis(position, i);
                SetAxis(position, i, SmoothDamp(p, p + Axis(offset, i), speed, Elasticity, dt));
                if (std::fabs(speed) < 1) speed = 0;
                SetAxis(_velocity, i, speed);
            } else if (Inertia) {
                // The rate is the share of speed kept per second, so the decay does not depend on
                // frame rate: two half-second steps equal one full second.
                float v = Axis(_velocity, i) * std::pow(DecelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                SetAxis(_velocity, i, v);
                SetAxis(position, i, Axis(position, i) + v * dt);
            } else {
                SetAxis(_velocity, i, 0);
            }
        }
        // Tests the planned move before it is applied, so clamped content stops at the edge.
        if (Movement == MovementType::Clamped) position = position + Overshoot(position - c->AnchoredPosition());
        if (position != c->AnchoredPosition()) MoveContentTo(position);
    }
    if (_dragging && Inertia && dt > 0) {
        const Vec2 fresh = (position - _previousPosition) / dt;
        // Blends towards the newest speed, 20% at a 0.02 s step, so one jerky frame counts little
        // and holding still before release fades the glide. The cap stops long frames from
        // overshooting.
        _velocity = _velocity + (fresh - _velocity) * std::min(1.0f, dt * 10);
    }
    // Stored after the move, so the next drag measurement covers just what happens from here on.
    _previousPosition = c->AnchoredPosition();
    const Vec2 normalized = NormalizedPosition();
    if (normalized != _lastNormalized) {
        // A stored x below -0.5 counts as nothing reported yet: the value is recorded without
        // raising the event.
        const bool first = _lastNormalized.x < -0.5f;
        _lastNormalized = normalized;
        if (!first) OnValueChanged.Emit(normalized);
    }
}

}  // namespace engine
