#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

class RectTransform;

// Base of everything a canvas draws (Image, Text). Colour with alpha; RaycastTarget makes
// the element count in the interface hit test. Buttons tint it through a separate state
// tint, so colour tweens and press feedback do not fight.
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }
    Color StateTint() const { return _stateTint; }
    void SetStateTint(Color tint) { _stateTint = tint; }

    RectTransform* GetRectTransform() const;
    // Colour as drawn: own colour * state tint * group alpha.
    Color DrawColor(const UiDrawContext& ctx) const;

    // Adds this graphic's draw commands.
    virtual void Populate(const UiDrawContext& ctx) = 0;

    template <class B> static void Describe(B& c) {
        c.Field("Color", &Graphic::_color).Field("RaycastTarget", &Graphic::_raycastTarget);
    }

protected:
    Color _color = Color::White();
    bool _raycastTarget = true;
    Color _stateTint = Color::White();
};

}  // namespace engine
