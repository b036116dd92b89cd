#pragma once
#include "engine/render/IRenderable.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a sprite at its node: pivot at the node's position, rotated and scaled with it.
// Drawn by sorting order, ties by creation order. With a material, the material's
// "_MainTex" (when set) replaces the sprite's texture and its "_Color" multiplies the tint.
class SpriteRenderer : public ComponentT<SpriteRenderer>, public IRenderable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpritePtr sprite) : _sprite(std::move(sprite)) {}

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    MaskInteraction GetMaskInteraction() const { return _maskInteraction; }
    void SetMaskInteraction(MaskInteraction m) { _maskInteraction = m; }

    const MaterialPtr& GetMaterial() const { return _material; }
    void SetMaterial(MaterialPtr material) { _material = std::move(material); }

    // World-space axis-aligned box of the drawn sprite (empty at the node's position without a sprite).
    Rect Bounds() const;
    // The four world corners: bottom-left, bottom-right, top-right, top-left.
    void WorldCorners(Vec2 out[4]) const;

    void OnEnable() override { RegisterRenderable(); }
    void OnDisable() override { UnregisterRenderable(); }

    void CollectDraws(RenderQueue& queue) override;
    const Component& RenderOwner() const override { return *this; }
    int RenderSortingOrder() const override { return _sortingOrder; }

    template <class B> static void Describe(B& c);

private:
    SpritePtr _sprite;
    Color _color = Color::White();
    bool _flipX = false, _flipY = false;
    int _sortingOrder = 0;
    MaskInteraction _maskInteraction = MaskInteraction::None;
    MaterialPtr _material;
};

template <class B> void SpriteRenderer::Describe(B& c) {
    c.Field("Sprite", &SpriteRenderer::_sprite)
        .Field("Color", &SpriteRenderer::_color)
        .Field("FlipX", &SpriteRenderer::_flipX)
        .Field("FlipY", &SpriteRenderer::_flipY)
        .Field("SortingOrder", &SpriteRenderer::_sortingOrder)
        .Field("MaskInteraction", &SpriteRenderer::_maskInteraction)
        .Field("Material", &SpriteRenderer::_material);
}

}  // namespace engine
