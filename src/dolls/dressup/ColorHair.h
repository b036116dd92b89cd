#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace engine {
template <class T> class ClassBuilder;
}

// The hair-colour widget's tint: blue for the blue hair style, else dark brown.
class ColorHair : public engine::ComponentT<ColorHair> {
public:
    static constexpr engine::Color BLUE{0, 0.5f, 1, 1};
    static constexpr engine::Color BROWN{0.1886792f, 0.1237589f, 0.09878959f, 1};

    void SetColorBlue(bool isBlue);

    static void Describe(engine::ClassBuilder<ColorHair>& c);

private:
    engine::Ref<engine::Image> _img;
};
