/*
 * Builds sprites over a shared texture, the whole-texture Create forwarding to the region one, and
 * derives their local box and uv rect.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, float pixelsPerUnit, Vec2 pivot, std::string name) {
    if (!texture) return nullptr;
    const Rect region{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Create(std::move(texture), region, pivot, pixelsPerUnit, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect region, Vec2 pivot, float pixelsPerUnit,
                                       std::string name) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    // The texture's name is read before the next line moves the pointer away.
    s->Name = name.empty() ? texture->Name() : std::move(name);
    s->Tex = std::move(texture);
    s->Region = region;
    s->Pivot = pivot;
    // Zero or negative scales fall back to the default, as WorldSize divides by this.
    s->PixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : DEFAULT_PIXELS_PER_UNIT;
    return s;
}

Rect Sprite::LocalBounds() const {
    const Vec2 size = WorldSize();
    // A 200x100 region at 100 pixels per unit with a centred pivot gives -1, -0.5, 1, 0.5.
    return {-Pivot.x * size.x, -Pivot.y * size.y, (1 - Pivot.x) * size.x, (1 - Pivot.y) * size.y};
}

Rect Sprite::Uv() const {
    if (!Tex || Tex->Width() <= 0 || Tex->Height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(Tex->Width()), h = static_cast<float>(Tex->Height());
    return {Region.xMin / w, Region.yMin / h, Region.xMax / w, Region.yMax / h};
}

}  // namespace engine
