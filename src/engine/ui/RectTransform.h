#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// The layout box of an interface element, in canvas units, relative to its parent's box:
// anchors (fractions of the parent box, min and max) give the reference area, the size
// delta is added to the anchored span, the pivot (fraction of the own box) is the point
// placed at the anchored position. The node's local position is kept equal to the pivot
// point in the parent's space, so moving the node (tweens, SetParent) and setting the
// anchored position are the same thing. Sibling order is drawing order.
class RectTransform : public ComponentT<RectTransform> {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);

    Vec2 AnchoredPosition();
    void SetAnchoredPosition(Vec2 v);
    // Distances of the box's corners from the anchor corners.
    Vec2 OffsetMin();
    Vec2 OffsetMax();
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Fills the parent exactly: anchors 0..1, offsets 0.
    void Stretch();
    // Sets the size delta so the box has this size under the current anchors.
    void SetSize(Vec2 size);

    // The box in its own node's space (the pivot at the origin).
    Rect LocalRect() const;
    Vec2 Size() const { const Rect r = LocalRect(); return {r.Width(), r.Height()}; }
    // The parent's box in the parent's space; a root has a zero box.
    Rect ParentRect() const;

    // Brings the node's local position in line with the anchored position (adopting a
    // position that was set on the node directly). The canvas calls it every frame.
    void Sync();

    // The four corners in screen pixels (origin bottom-left): BL, BR, TR, TL. Needs a canvas above.
    bool ScreenCorners(Vec2 out[4]);
    Rect ScreenRect();
    bool ContainsScreenPoint(Vec2 screen);

    void Awake() override { Sync(); }

    template <class B> static void Describe(B& c) {
        c.Field("AnchorMin", &RectTransform::_anchorMin)
            .Field("AnchorMax", &RectTransform::_anchorMax)
            .Field("Pivot", &RectTransform::_pivot)
            .Field("AnchoredPosition", &RectTransform::_anchoredPosition)
            .Field("SizeDelta", &RectTransform::_sizeDelta);
    }

private:
    Vec2 AnchorReference() const;
    bool IsLayoutRoot() const;
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition;
    Vec2 _sizeDelta{100, 100};
    Vec2 _writtenLocal;   // the local position Sync last wrote
    Vec2 _lastReference;  // the anchor reference it used
    bool _synced = false;
};

}  // namespace engine
