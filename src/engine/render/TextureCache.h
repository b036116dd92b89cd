#pragma once
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// Textures and sprites by asset path under the content root ("Sprites/Room00/Apple", with
// or without ".svg" / ".png"; without an extension ".svg" is tried first). Each file is
// decoded once; a missing or bad file is logged once and gives null every time after.
// Main thread only.
class TextureCache {
public:
    static TexturePtr Load(std::string_view assetPath);
    // The whole picture as a sprite; cached per path, pixels per unit and pivot.
    static SpritePtr LoadSprite(std::string_view assetPath, float pixelsPerUnit = Sprite::DEFAULT_PIXELS_PER_UNIT,
                                Vec2 pivot = {0.5f, 0.5f});
    // Decodes an SVG document (logical size from its width/height); null when invalid.
    static TexturePtr FromSvg(std::string svg, std::string name);
    // Forgets everything (textures in use stay alive with their users).
    static void Clear();
    static size_t Count();
};

}  // namespace engine
