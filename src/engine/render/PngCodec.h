#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// PNG files and bytes <-> textures and RGBA pixels (rows top to bottom). Bad input gives a
// logged null or false, never a crash.
class PngCodec {
public:
    // Decodes a PNG (or any format SDL_image reads) file into a texture.
    static TexturePtr LoadFile(const std::string& path);
    static TexturePtr Decode(std::string_view bytes, const std::string& name);
    // Encodes RGBA pixels as PNG bytes (empty on failure).
    static std::string Encode(int width, int height, const std::vector<uint8_t>& rgba);
    // Encodes and writes atomically (temporary file + rename); false on failure.
    static bool SaveFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
    // The pixels of a texture decoded from pixels (not vector or target textures).
    static std::vector<uint8_t> PixelsOf(const Texture& texture);
};

}  // namespace engine
