#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {
template <class T> class ClassBuilder;
}

// A demo object the finger picks up and carries; it swells while held.
class DemoDraggable : public engine::ComponentT<DemoDraggable>, public engine::IPointerHandler {
public:
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    bool IsHeld() const { return _held; }

    static void Describe(engine::ClassBuilder<DemoDraggable>& c);

private:
    float _heldScale = 1.15f;
    engine::Vec2 _grabOffset;
    bool _held = false;
};
