#pragma once
#include <string>

#include "engine/render/IRenderable.h"
#include "engine/render/TextStyle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// Text in the world, drawn by cameras like a sprite. Style.Size is in pixels at 100 pixels
// per unit (size 50 = lines about half a unit tall). The node's position is the point the
// alignment refers to: centre/middle = the text's centre, left = its left edge, top = its
// top. WrapWidth (world units, 0 = none) wraps long lines. Set crisply at the camera's
// resolution.
class TextRenderer : public ComponentT<TextRenderer>, public IRenderable {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    TextStyle& Style() { return _style; }
    const TextStyle& Style() const { return _style; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    float WrapWidth() const { return _wrapWidth; }
    void SetWrapWidth(float width) { _wrapWidth = width; }

    void OnEnable() override { RegisterRenderable(); }
    void OnDisable() override { UnregisterRenderable(); }
    void CollectDraws(RenderQueue& queue) override;
    const Component& RenderOwner() const override { return *this; }
    int RenderSortingOrder() const override { return _sortingOrder; }

    template <class B> static void Describe(B& c) {
        c.Field("Text", &TextRenderer::_text)
            .Field("Style", &TextRenderer::_style)
            .Field("Color", &TextRenderer::_color)
            .Field("SortingOrder", &TextRenderer::_sortingOrder)
            .Field("WrapWidth", &TextRenderer::_wrapWidth);
    }

private:
    std::string _text;
    TextStyle _style;
    Color _color = Color::White();
    int _sortingOrder = 0;
    float _wrapWidth = 0;
};

}  // namespace engine
