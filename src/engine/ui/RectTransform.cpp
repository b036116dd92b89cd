/*
 * Computes a box from its parent's box and keeps two views of its position equal: the anchored
 * position and the node's local position. Sync is the meeting point: it adopts a move made on the
 * node, then writes the node from the anchors. Setters therefore sync before and after changing a
 * field. Screen queries first run the root canvas's layout, so that positions above this node are
 * current.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    const Node* parent = NodePtr() ? GetNode().Parent() : nullptr;
    if (!parent) return {};
    // The parent's LocalRect asks its own parent in turn, so sizes are worked out up the tree on
    // each call and nothing is cached.
    if (auto* rt = parent->GetComponent<RectTransform>()) return rt->LocalRect();
    return {};
}

Rect RectTransform::LocalRect() const {
    const Rect p = ParentRect();
    // In a parent 400 wide, anchors 0 to 1 and a size delta of -20 give 380, which a pivot of 0.5
    // places from -190 to 190.
    const Vec2 size{p.Width() * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                    p.Height() * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
    return {-_pivot.x * size.x, -_pivot.y * size.y, (1 - _pivot.x) * size.x, (1 - _pivot.y) * size.y};
}

Vec2 RectTransform::AnchorReference() const {
    const Rect p = ParentRect();
    // The reference sits at the pivot's fraction of the anchored span: anchors 0.5 to 1 with pivot
    // 0.5 give 0.75 of the parent.
    const float ax = _anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x;
    const float ay = _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y;
    return {p.xMin + p.Width() * ax, p.yMin + p.Height() * ay};
}

bool RectTransform::IsLayoutRoot() const {
    const Node* parent = NodePtr() ? GetNode().Parent() : nullptr;
    return !parent || !parent->GetComponent<RectTransform>();
}

void RectTransform::Sync() {
    if (!NodePtr()) return;
    Node& node = GetNode();
    const Vec3 local = node.LocalPosition();
    // Before the first sync, a non-zero node position is adopted just while the anchored position
    // is still zero, so one set earlier wins.
    if (IsLayoutRoot()) {
        // Nothing to be anchored to: the node's own position is the anchored position
        // (a canvas placed in the world, a box not yet under a canvas).
        if (_synced && (local.x != _writtenLocal.x || local.y != _writtenLocal.y)) _anchoredPosition = {local.x, local.y};
        else if (!_synced && (local.x != 0 || local.y != 0) && _anchoredPosition == Vec2{}) _anchoredPosition = {local.x, local.y};
        if (_anchoredPosition.x != local.x || _anchoredPosition.y != local.y)
            node.SetLocalPosition({_anchoredPosition.x, _anchoredPosition.y, local.z});
        _writtenLocal = _anchoredPosition;
        _lastReference = {};
        _synced = true;
        return;
    }
    // A position other than the one last written came from outside. It is measured against the old
    // reference, since the parent may have resized meanwhile: node at 150, old reference 100,
    // gives 50; a new reference of 120 then places it at 170.
    if (_synced && (local.x != _writtenLocal.x || local.y != _writtenLocal.y))
        _anchoredPosition = Vec2{local.x, local.y} - _lastReference;  // moved through the node
    const Vec2 reference = AnchorReference();
    const Vec2 want = reference + _anchoredPosition;
    if (want.x != local.x || want.y != local.y) node.SetLocalPosition({want.x, want.y, local.z});
    _writtenLocal = want;
    _lastReference = reference;
    _synced = true;
}

Vec2 RectTransform::AnchoredPosition() {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Adopts a pending node move now; otherwise the Sync after the assignment would take that move
    // as newer and overwrite v.
    Sync();
    _anchoredPosition = v;
    Sync();
}

// In these setters the first Sync reads a node move under the old values, and the second moves the
// node to suit the new ones.
void RectTransform::SetAnchorMin(Vec2 v) { Sync(); _anchorMin = v; Sync(); }
void RectTransform::SetAnchorMax(Vec2 v) { Sync(); _anchorMax = v; Sync(); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) { Sync(); _anchorMin = min; _anchorMax = max; Sync(); }
void RectTransform::SetPivot(Vec2 v) { Sync(); _pivot = v; Sync(); }
void RectTransform::SetSizeDelta(Vec2 v) { Sync(); _sizeDelta = v; Sync(); }

void RectTransform::SetSize(Vec2 size) {
    const Rect p = ParentRect();
    // Inverts the size formula of LocalRect: 300 wanted in a 400 parent with anchors 0 to 1 gives
    // a delta of -100.
    SetSizeDelta({size.x - p.Width() * (_anchorMax.x - _anchorMin.x), size.y - p.Height() * (_anchorMax.y - _anchorMin.y)});
}

Vec2 RectTransform::OffsetMin() {
    Sync();
    return _anchoredPosition - Vec2{_sizeDelta.x * _pivot.x, _sizeDelta.y * _pivot.y};
}

Vec2 RectTransform::OffsetMax() {
    Sync();
    return _anchoredPosition + Vec2{_sizeDelta.x * (1 - _pivot.x), _sizeDelta.y * (1 - _pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // OffsetMin also syncs, so the fields changed below are up to date.
    const Vec2 offset = v - OffsetMin();
    _sizeDelta = _sizeDelta - offset;
    // Shifts the pivot so that the opposite corner stays put: moving the left edge by 20 at pivot
    // 0.5 takes 20 off the size and adds 10 to the position.
    _anchoredPosition = _anchoredPosition + Vec2{offset.x * (1 - _pivot.x), offset.y * (1 - _pivot.y)};
    Sync();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - OffsetMax();
    _sizeDelta = _sizeDelta + offset;
    // Mirrors SetOffsetMin: the position moves by the pivot's share, which holds the lower-left
    // corner still.
    _anchoredPosition = _anchoredPosition + Vec2{offset.x * _pivot.x, offset.y * _pivot.y};
    Sync();
}

void RectTransform::Stretch() {
    Sync();
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {0, 0};
    _anchoredPosition = {0, 0};
    Sync();
}

bool RectTransform::ScreenCorners(Vec2 out[4]) {
    Canvas* canvas = NodePtr() ? Canvas::RootCanvasOf(GetNode()) : nullptr;
    // On failure the output array is left untouched.
    if (!canvas) return false;
    canvas->Layout();
    const Affine2 m = canvas->LocalToScreen(GetNode());
    m.ApplyCorners(LocalRect(), out);
    return true;
}

Rect RectTransform::ScreenRect() {
    Vec2 c[4];
    if (!ScreenCorners(c)) return {};
    // Grows from the first corner to the upright bounds, which are larger than the box itself when
    // it is rotated.
    Rect r{c[0].x, c[0].y, c[0].x, c[0].y};
    for (int i = 1; i < 4; ++i) r = r.Union({c[i].x, c[i].y, c[i].x, c[i].y});
    return r;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) {
    Canvas* canvas = NodePtr() ? Canvas::RootCanvasOf(GetNode()) : nullptr;
    if (!canvas) return false;
    canvas->Layout();
    // Taking the point into local space tests the box itself, even rotated, rather than its
    // upright screen bounds.
    const Vec2 local = canvas->LocalToScreen(GetNode()).Inverse().Apply(screen);
    const Rect r = LocalRect();
    return r.Contains(local);
}

}  // namespace engine
