#pragma once
// Private to the renderer: the SDL side of textures. Never include from game code.
#include <SDL.h>

#include <cstdint>

#include "engine/render/PaintOp.h"

namespace engine {

// An SDL texture that belongs to one renderer instance. Renderers are numbered (Epoch);
// when a renderer goes away SDL frees its textures, so a handle of a dead epoch is
// dropped without calling SDL.
struct GpuTexture {
    SDL_Texture* Tex = nullptr;
    uint64_t Epoch = 0;
    uint64_t UploadedVersion = 0;
    int Width = 0, Height = 0;
    bool Opaque = false;  // every pixel fully opaque: may be copied without blending
    // A rectangle of texels [X0, X1) x [Y0, Y1) that are all fully opaque (empty when none
    // was found): a picture drawn over something hides it there. Kept with the upload.
    PixelBox OpaqueCore;

    GpuTexture() = default;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    ~GpuTexture() { Release(); }

    bool IsValidFor(uint64_t epoch) const { return Tex && Epoch == epoch; }
    void Release();

    // The renderer currently drawing (null when none) and its epoch.
    static SDL_Renderer* LiveRenderer();
    static uint64_t LiveEpoch();
    static void SetLive(SDL_Renderer* renderer, uint64_t epoch);
};

}  // namespace engine
