#pragma once
#include <string>
#include <string_view>

#include "engine/render/TextStyle.h"
#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

namespace engine {

// Sets UTF-8 text into white-on-transparent textures (draws tint them), cached by text,
// font, pixel size, wrap width and alignment, the least recently used dropped first.
// Characters the chosen font lacks make the whole text use the fallback font.
class TextRasterizer {
public:
    static constexpr size_t CACHE_LIMIT = 512;

    // Null for empty text or when no font can be opened. `wrapWidth` <= 0: no wrapping
    // (explicit line breaks still break).
    static TexturePtr Render(std::string_view utf8, std::string_view font, int pixelSize, int wrapWidth,
                             HorizontalAlign align);
    // Pixel size of the set text (0, 0 when empty).
    static Vec2 Measure(std::string_view utf8, std::string_view font, int pixelSize, int wrapWidth,
                        HorizontalAlign align);
    static void Clear();
    static size_t CachedCount();
};

}  // namespace engine
