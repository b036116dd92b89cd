#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

namespace engine {

// A region of a texture with a pivot and a scale: what a SpriteRenderer or Image draws.
struct Sprite {
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    TexturePtr Tex;
    Rect Region;                 // pixels of the texture's logical size, origin top-left
    Vec2 Pivot{0.5f, 0.5f};      // normalized in the region, (0,0) = bottom-left
    float PixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;
    std::string Name;            // resource path or a given name

    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> Create(TexturePtr texture, float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT,
                                          Vec2 pivot = {0.5f, 0.5f}, std::string name = {});
    static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect region, Vec2 pivot, float pixelsPerUnit,
                                          std::string name = {});

    // Size in pixels and in world units.
    Vec2 PixelSize() const { return {Region.Width(), Region.Height()}; }
    Vec2 WorldSize() const { return PixelSize() / PixelsPerUnit; }
    // The local box in world units, the pivot at the origin.
    Rect LocalBounds() const;
    // Normalized uv rect (min = top-left).
    Rect Uv() const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
