#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace engine {
template <class T> class ClassBuilder;
}

// The special hair-colour button: its preview takes the colour of the chosen style's
// fourth variant.
class ButtonColorHair : public engine::ComponentT<ButtonColorHair> {
public:
    void SetColor(engine::Color color);
    engine::Color Color() const { return _colorPreview ? _colorPreview->GetColor() : engine::Color::Clear(); }

    static void Describe(engine::ClassBuilder<ButtonColorHair>& c);

private:
    engine::Ref<engine::Image> _colorPreview;
};
