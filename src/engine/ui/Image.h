#pragma once
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour without one) stretched over its box. Filled images show
// only FillAmount of it: horizontally (origin 0 left, 1 right), vertically (0 bottom,
// 1 top) or as a radial 360 sweep (origin 0 bottom, 1 right, 2 top, 3 left; clockwise by
// default). PreserveAspect fits the sprite inside the box without distortion.
class Image : public ComponentT<Image, Graphic> {
public:
    enum class ImageType { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() = default;
    explicit Image(SpritePtr sprite) : _sprite(std::move(sprite)) {}

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool cw) { _fillClockwise = cw; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = Clamp(amount, 0, 1); }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }
    const MaterialPtr& GetMaterial() const { return _material; }
    void SetMaterial(MaterialPtr m) { _material = std::move(m); }

    // Resizes the box to the sprite's own size (pixels at 100 per unit, scaled by its ppu).
    void SetNativeSize();
    // The part of the box the picture covers (the box itself unless PreserveAspect), local space.
    Rect DrawnRect() const;

    void Populate(const UiDrawContext& ctx) override;

    template <class B> static void Describe(B& c) {
        c.template Base<Graphic>()
            .Field("Sprite", &Image::_sprite)
            .Field("Type", &Image::_type)
            .Field("FillMethod", &Image::_fillMethod)
            .Field("FillOrigin", &Image::_fillOrigin)
            .Field("FillClockwise", &Image::_fillClockwise)
            .Field("FillAmount", &Image::_fillAmount)
            .Field("PreserveAspect", &Image::_preserveAspect)
            .Field("Material", &Image::_material);
    }

private:
    void PopulateRadial(const UiDrawContext& ctx, const Rect& box, const Rect& uv, Color color);

    SpritePtr _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1;
    bool _preserveAspect = false;
    MaterialPtr _material;
};

}  // namespace engine
