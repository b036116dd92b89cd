#pragma once
#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
}

// An emotion icon button of the gameplay screen's bar: pressing it starts dragging an
// emotion icon of its id (the games manager makes the icon) and hides the button until
// the bar is refilled.
class IconPreview : public engine::ComponentT<IconPreview>, public engine::IPointerHandler {
public:
    int Id = 0;

    void OnPointerDown(const engine::PointerEvent& e) override;

    static void Describe(engine::ClassBuilder<IconPreview>& c);
};
