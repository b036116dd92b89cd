#pragma once
#include <string>

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// How a text is set: font by name (FontLibrary), size in the unit of its surface (canvas
// units for UI text, world units * 100 for world text), alignment inside its box and
// whether lines wrap at the box's width.
struct TextStyle {
    std::string Font = "Quicksand-Bold";
    float Size = 36;
    HorizontalAlign Horizontal = HorizontalAlign::Center;
    VerticalAlign Vertical = VerticalAlign::Middle;
    bool Wrap = true;

    template <class B> static void Describe(B& c) {
        c.Field("Font", &TextStyle::Font)
            .Field("Size", &TextStyle::Size)
            .Field("Horizontal", &TextStyle::Horizontal)
            .Field("Vertical", &TextStyle::Vertical)
            .Field("Wrap", &TextStyle::Wrap);
    }
};

}  // namespace engine
