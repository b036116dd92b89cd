#include "engine/render/PngCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <cstring>

#include "engine/render/TextureImpl.h"
#include "engine/store/Files.h"

namespace engine {

namespace {

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// SDL_RWops that appends to a std::string (SDL has no growable memory stream).
size_t WriteToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    return count;
}
Sint64 StringSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }
Sint64 StringSeek(SDL_RWops* rw, Sint64, int) { return StringSize(rw); }
size_t NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int CloseString(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

TexturePtr PngCodec::Decode(std::string_view bytes, const std::string& name) {
    if (bytes.size() < sizeof(PNG_SIGNATURE) || std::memcmp(bytes.data(), PNG_SIGNATURE, sizeof(PNG_SIGNATURE)) != 0) {
        spdlog::error("PNG '{}': not a PNG ({} bytes)", name, bytes.size());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* raw = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw) {
        spdlog::error("PNG '{}': cannot decode: {}", name, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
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

std::string PngCodec::Encode(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        spdlog::error("PNG encode: {}x{} with {} bytes refused", width, height, rgba.size());
        return {};
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    std::string out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return {};
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = StringSize;
    rw->seek = StringSeek;
    rw->read = NoRead;
    rw->write = WriteToString;
    rw->close = CloseString;
    const int rc = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    if (rc != 0) {
        spdlog::error("PNG encode failed: {}", IMG_GetError());
        return {};
    }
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
    SDL_ConvertPixels(impl.Surface->w, impl.Surface->h, impl.Surface->format->format, impl.Surface->pixels,
                      impl.Surface->pitch, SDL_PIXELFORMAT_RGBA32, out.data(), impl.Surface->w * 4);
    return out;
}

}  // namespace engine
