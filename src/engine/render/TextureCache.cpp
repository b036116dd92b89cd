/*
 * Loads textures and sprites by asset path and keeps each result, failures included, until Clear.
 * LoadSprite builds on Load, which resolves a path to a file and hands its bytes to the SVG or PNG
 * decoder. SVG sources are only measured at this point; their text is kept so that drawing can
 * rasterise them at the size needed.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <map>

#include "engine/content/Resources.h"
#include "engine/render/PngCodec.h"
#include "engine/render/TextureImpl.h"
#include "engine/store/Files.h"

namespace engine {

namespace {

// One path can give several sprites, one per scale and pivot, which all share the cached texture.
// The defaulted comparison orders keys field by field for the map.
struct SpriteKey {
    std::string Path;
    float PixelsPerUnit;
    float PivotX, PivotY;
    auto operator<=>(const SpriteKey&) const = default;
};

struct Cache {
    std::map<std::string, TexturePtr, std::less<>> Textures;  // null entry = known bad
    std::map<SpriteKey, SpritePtr> Sprites;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

bool HasExtension(std::string_view path, std::string_view ext) {
    // The strict comparison rejects a name that is nothing but the extension. Case matters, so
    // ".SVG" does not match.
    return path.size() > ext.size() && path.substr(path.size() - ext.size()) == ext;
}

TexturePtr LoadFile(const std::filesystem::path& file, const std::string& name) {
    auto bytes = Files::ReadFile(file);
    if (!bytes) return nullptr;
    if (HasExtension(file.string(), ".svg")) return TextureCache::FromSvg(std::move(*bytes), name);
    // Anything not named .svg is treated as PNG.
    return PngCodec::Decode(*bytes, name);
}

}  // namespace

TexturePtr TextureCache::FromSvg(std::string svg, std::string name) {
    // SDL_image crashes on empty data and leaks on a root tag that never closes (a torn
    // file): only documents with a complete <svg ...> start tag go to it.
    const size_t root = svg.find("<svg");
    if (root == std::string::npos || svg.find('>', root) == std::string::npos) {
        spdlog::error("SVG '{}': not an SVG document ({} bytes)", name, svg.size());
        return nullptr;
    }
    // Rasterising once at the natural size gives the logical size and checks the document.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* natural = rw ? IMG_LoadSVG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!natural || natural->w <= 0 || natural->h <= 0) {
        spdlog::error("SVG '{}': cannot decode: {}", name, IMG_GetError());
        if (natural) SDL_FreeSurface(natural);
        return nullptr;
    }
    auto impl = std::make_unique<Texture::Impl>();
    impl->TextureKind = Texture::Kind::Vector;
    impl->Width = natural->w;
    impl->Height = natural->h;
    // Name and source are moved only now, because the error messages above still need them.
    impl->Name = std::move(name);
    impl->Svg = std::move(svg);
    SDL_FreeSurface(natural);
    return std::make_shared<Texture>(std::move(impl));
}

TexturePtr TextureCache::Load(std::string_view assetPath) {
    auto& cache = TheCache();
    // The map's transparent comparator lets a hit be found without building a std::string.
    if (auto it = cache.Textures.find(assetPath); it != cache.Textures.end()) return it->second;
    TexturePtr texture;
    std::vector<std::filesystem::path> candidates;
    if (HasExtension(assetPath, ".svg") || HasExtension(assetPath, ".png")) {
        candidates.push_back(Resources::AssetPath(assetPath));
    } else {
        // Without an extension the vector file is tried first, so "ui/icon" picks ui/icon.svg even
        // if ui/icon.png exists too.
        candidates.push_back(Resources::AssetPath(std::string(assetPath) + ".svg"));
        candidates.push_back(Resources::AssetPath(std::string(assetPath) + ".png"));
    }
    bool found = false;
    for (auto& file : candidates) {
        if (file.empty() || !Files::Exists(file)) continue;
        found = true;
        texture = LoadFile(file, std::string(assetPath));
        // The first existing file decides: if it fails to decode, the other candidate is not
        // tried.
        break;
    }
    if (!found) spdlog::error("Texture '{}': no such file under {}", assetPath, Resources::ContentRoot().string());
    // Stored even when null, so a missing or broken file is read and logged once, not on each
    // request. A file added later is noticed only after Clear.
    cache.Textures.emplace(std::string(assetPath), texture);
    return texture;
}

SpritePtr TextureCache::LoadSprite(std::string_view assetPath, float pixelsPerUnit, Vec2 pivot) {
    auto& cache = TheCache();
    SpriteKey key{std::string(assetPath), pixelsPerUnit, pivot.x, pivot.y};
    if (auto it = cache.Sprites.find(key); it != cache.Sprites.end()) return it->second;
    TexturePtr texture = Load(assetPath);
    SpritePtr sprite = texture ? Sprite::Create(texture, pixelsPerUnit, pivot, std::string(assetPath)) : nullptr;
    // A null sprite is remembered as well. The key is moved here because this is its last use.
    cache.Sprites.emplace(std::move(key), sprite);
    return sprite;
}

void TextureCache::Clear() {
    // Drops only the cache's own references; textures and sprites held elsewhere live on, and a
    // later load creates new objects beside them.
    TheCache().Textures.clear();
    TheCache().Sprites.clear();
}

// Counts cached paths, including those whose load failed.
size_t TextureCache::Count() { return TheCache().Textures.size(); }

}  // namespace engine
