#pragma once
#include <string>

#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Text inside its box: Style.Size in canvas units, aligned left/centre/right and
// top/middle/bottom, wrapped at the box's width when Style.Wrap (long words and explicit
// line breaks too). Set at the screen's resolution. Text that does not fit overflows.
class Text : public ComponentT<Text, Graphic> {
public:
    Text() = default;
    explicit Text(std::string text) : _text(std::move(text)) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    TextStyle& Style() { return _style; }
    const TextStyle& Style() const { return _style; }
    void SetFontSize(float size) { _style.Size = size; }
    void SetAlignment(HorizontalAlign h, VerticalAlign v) {
        _style.Horizontal = h;
        _style.Vertical = v;
    }

    // Size the text needs in canvas units: unwrapped width, and height when wrapped at the box width.
    float PreferredWidth() const;
    float PreferredHeight() const;

    void Populate(const UiDrawContext& ctx) override;

    template <class B> static void Describe(B& c) {
        c.template Base<Graphic>().Field("Text", &Text::_text).Field("Style", &Text::_style);
    }

private:
    std::string _text;
    TextStyle _style;
};

}  // namespace engine
