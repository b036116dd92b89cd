/*
 * Turns PNG bytes into textures through SDL_image and RGBA pixels into PNG bytes through libpng.
 * Decoding ends in an ARGB8888 surface held by the new texture, and LoadFile merely reads the file
 * and hands its bytes to Decode. SaveFile encodes fully in memory before it writes, so a failed
 * encode doesn't touch the file. Failures are logged where they occur and come back as null, false
 * or an empty result.
 */
#include "engine/render/PngCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>
#include <spdlog/spdlog.h>

#include <cstring>

#include "engine/render/TextureImpl.h"
#include "engine/store/Files.h"

namespace engine {

namespace {

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

TexturePtr PngCodec::Decode(std::string_view bytes, const std::string& name) {
    // The length is tested first, so memcmp never reads past a short input. Other image formats
    // are refused here, before SDL_image sees them.
    if (bytes.size() < sizeof(PNG_SIGNATURE) || std::memcmp(bytes.data(), PNG_SIGNATURE, sizeof(PNG_SIGNATURE)) != 0) {
        spdlog::error("PNG '{}': not a PNG ({} bytes)", name, bytes.size());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* raw = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not decoding worked.
    if (rw) SDL_RWclose(rw);
    if (!raw) {
        spdlog::error("PNG '{}': cannot decode: {}", name, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    // The conversion made a new surface, so the decoded one is freed before the result is checked,
    // on failure too.
    SDL_FreeSurface(raw);
    if (!surface) {
        spdlog::error("PNG '{}': cannot convert: {}", name, SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Texture::Impl>();
    impl->TextureKind = Texture::Kind::Pixels;
    impl->Width = surface->w;
    impl->Height = surface->h;
    impl->Name = name;
    impl->Surface = surface;
    return std::make_shared<Texture>(std::move(impl));
}

TexturePtr PngCodec::LoadFile(const std::string& path) {
    auto bytes = Files::ReadFile(path);
    if (!bytes) {
        spdlog::error("PNG '{}': cannot read the file", path);
        return nullptr;
    }
    return Decode(*bytes, path);
}

// libpng's own writer, with its fast setting (quicker compression and filtering, a somewhat
// larger file): it keeps no state between calls, so pictures are encoded on worker threads too.
std::string PngCodec::Encode(int width, int height, const std::vector<uint8_t>& rgba) {
    // The cast makes the product size_t before it can overflow an int. A longer buffer is
    // accepted, and its surplus is not read.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        spdlog::error("PNG encode: {}x{} with {} bytes refused", width, height, rgba.size());
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    const png_int_32 stride = width * 4;
    png_alloc_size_t size = 0;
    std::string out;
    // The first call measures the encoded size, and the second writes into a string of that size.
    // The string is then set to the length actually written, or emptied on failure, which is what
    // SaveFile tests for.
    if (png_image_write_get_memory_size(image, size, 0, rgba.data(), stride, nullptr)) {
        out.resize(size);
        if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), stride, nullptr)) out.clear();
        else out.resize(size);
    }
    if (out.empty()) spdlog::error("PNG encode failed: {}", image.message);
    png_image_free(&image);
    return out;
}

bool PngCodec::SaveFile(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    const std::string bytes = Encode(width, height, rgba);
    if (bytes.empty()) return false;
    if (!Files::AtomicWrite(path, bytes)) {
        spdlog::error("PNG '{}': cannot write the file", path);
        return false;
    }
    return true;
}

std::vector<uint8_t> PngCodec::PixelsOf(const Texture& texture) {
    const auto& impl = texture.GetImpl();
    if (!impl.Surface) return {};
    std::vector<uint8_t> out(static_cast<size_t>(impl.Surface->w) * impl.Surface->h * 4);
    // SDL_PIXELFORMAT_RGBA32 means bytes in the order R, G, B, A on any machine. The output rows
    // are packed, while the surface's own pitch may be wider.
    SDL_ConvertPixels(impl.Surface->w, impl.Surface->h, impl.Surface->format->format, impl.Surface->pixels,
                      impl.Surface->pitch, SDL_PIXELFORMAT_RGBA32, out.data(), impl.Surface->w * 4);
    return out;
}

}  // namespace engine
