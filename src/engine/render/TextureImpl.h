#pragma once
// Private to the renderer: what a Texture holds. Never include from game code.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GpuTexture.h"
#include "engine/render/PictureMaps.h"
#include "engine/render/Texture.h"

namespace engine {

struct Texture::Impl {
    Kind TextureKind = Kind::Pixels;
    int Width = 0, Height = 0;  // logical size
    std::string Name;
    uint64_t Version = 1;

    // Pixels: the decoded image (RGBA32), uploaded to the GPU when first drawn or changed.
    SDL_Surface* Surface = nullptr;
    GpuTexture Gpu;
    PictureMaps Maps;  // of Surface, made when it is first drawn turned or scaled

    // Vector: the SVG source, rasterised per size bucket.
    std::string Svg;
    struct Level {
        SDL_Surface* Surface = nullptr;
        GpuTexture Gpu;
        PictureMaps Maps;  // of Surface
        uint64_t LastUse = 0;
    };
    std::map<int, std::unique_ptr<Level>> Levels;  // key: raster width in pixels
    static constexpr size_t MAX_LEVELS = 4;
    // How often each exact width was asked for: a size drawn steadily gets its own raster
    // (drawn 1:1, no scaling); sizes passing by during an animation use the ladder.
    std::map<int, int> WidthRequests;
    static constexpr int EXACT_AFTER = 3;

    // Target: the last read-back of its pixels; current while ReadbackVersion is Version and
    // ReadbackEpoch the live renderer's (a new renderer starts the target afresh).
    SDL_Surface* Readback = nullptr;
    uint64_t ReadbackVersion = 0, ReadbackEpoch = 0;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();

    // The SDL texture to draw for a quad about `drawnWidth` target pixels wide (null on
    // failure); `opaque` tells whether every pixel of it is fully opaque; `pixels` gets the
    // surface it was uploaded from (same pixels; null for a render target); `core` a
    // rectangle of its pixels that are all opaque (GpuTexture::OpaqueCore); `maps` the
    // maps of `pixels` (PictureMaps::Build them before use; null with `pixels`).
    SDL_Texture* Resolve(SDL_Renderer* renderer, uint64_t epoch, float drawnWidth, bool* opaque = nullptr,
                         SDL_Surface** pixels = nullptr, PixelBox* core = nullptr, PictureMaps** maps = nullptr);
    // A target texture (Kind::Target) for the live renderer, created on first use.
    SDL_Texture* ResolveTarget(SDL_Renderer* renderer, uint64_t epoch);
    // A render target's pixels on the processor (ARGB8888), for the canvas's own steps and
    // the layered draws; read back again only after the target changed (Version).
    SDL_Surface* TargetPixels(SDL_Renderer* renderer, uint64_t epoch);

    // The raster width used for a drawn width (vector pictures), from a fixed ladder.
    int BucketWidth(float drawnWidth) const;

private:
    SDL_Texture* Upload(SDL_Renderer* renderer, uint64_t epoch, SDL_Surface* surface, GpuTexture& gpu);
    Level* Rasterise(int width);
};

}  // namespace engine
