#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Signal.h"

namespace engine {

class RectTransform;

// A scrolling list: the Content box (a direct child of the viewport) is dragged inside
// the Viewport box (this node's box unless set) along the enabled axes. After a release it
// glides on (Inertia, slowed by DecelerationRate per second) and, with Elastic movement,
// springs back inside the bounds (Elasticity = spring time); Clamped never leaves them.
// NormalizedPosition: x 0 = left edge shown, 1 = right edge; y 0 = bottom, 1 = top.
// OnValueChanged fires with the normalized position whenever the content moved.
// Runs on real time, so it scrolls while the game is paused.
class ScrollList : public ComponentT<ScrollList>, public IPointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool Horizontal = false;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    float Elasticity = 0.1f;
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    Signal<Vec2> OnValueChanged;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

    Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    // The content's and the viewport's boxes in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void LateUpdate() override;
    void OnDisable() override { _dragging = false; _velocity = {}; }

    template <class B> static void Describe(B& c) {
        c.Field("Content", &ScrollList::_content)
            .Field("Viewport", &ScrollList::_viewport)
            .Field("Horizontal", &ScrollList::Horizontal)
            .Field("Vertical", &ScrollList::Vertical)
            .Field("Movement", &ScrollList::Movement)
            .Field("Elasticity", &ScrollList::Elasticity)
            .Field("Inertia", &ScrollList::Inertia)
            .Field("DecelerationRate", &ScrollList::DecelerationRate);
    }

private:
    // How far the content must move to be back inside the bounds.
    Vec2 Overshoot(Vec2 extraDelta = {}) const;
    float CanvasScale() const;
    void MoveContentTo(Vec2 anchored);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _dragging = false;
    Vec2 _pointerStart;       // canvas units
    Vec2 _contentStart;       // anchored position at the press
    Vec2 _velocity;           // canvas units per second
    Vec2 _previousPosition;   // for velocity and change events
    Vec2 _springVelocity;
    Vec2 _lastNormalized{-1, -1};
};

}  // namespace engine
