/*
 * Keeps offscreen images as textures of kind Target and moves their pixels between the SDL
 * renderer and memory. The SDL texture is looked up at each use for the renderer that is live
 * then. PixelAt, CopyToTexture and SavePng go through ReadPixels, so an empty vector is their
 * common sign of failure. Reading and clearing both switch the renderer's target and put the
 * previous one back.
 */
#include "engine/render/RenderTarget.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/render/PngCodec.h"
#include "engine/render/TextureImpl.h"

namespace engine {

std::shared_ptr<RenderTarget> RenderTarget::Create(int width, int height, std::string name) {
    // Each side may be 1 to 8192 pixels. No SDL call is made here, so an image can be created
    // before there is a renderer.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        spdlog::error("RenderTarget::Create('{}', {}x{}): bad size", name, width, height);
        return nullptr;
    }
    auto impl = std::make_unique<Texture::Impl>();
    impl->TextureKind = Texture::Kind::Target;
    impl->Width = width;
    impl->Height = height;
    impl->Name = std::move(name);
    // Plain new, as std::make_shared cannot reach the private constructor.
    return std::shared_ptr<RenderTarget>(new RenderTarget(std::make_shared<Texture>(std::move(impl))));
}

RenderTarget::~RenderTarget() = default;

std::vector<uint8_t> RenderTarget::ReadPixels(int x, int y, int width, int height) const {
    SDL_Renderer* renderer = GpuTexture::LiveRenderer();
    if (!renderer) return {};
    SDL_Texture* tex = _texture->GetImpl().ResolveTarget(renderer, GpuTexture::LiveEpoch());
    if (!tex) return {};
    // Both edges are clamped, so the result may be smaller than asked: on an image 100 wide, x =
    // -10 with width 30 gives columns 0 to 20.
    const int x0 = std::clamp(x, 0, Width()), y0 = std::clamp(y, 0, Height());
    const int x1 = std::clamp(x + width, 0, Width()), y1 = std::clamp(y + height, 0, Height());
    if (x1 <= x0 || y1 <= y0) return {};
    std::vector<uint8_t> out(static_cast<size_t>(x1 - x0) * (y1 - y0) * 4);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, tex);
    const SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
    const int rc = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, out.data(), area.w * 4);
    // Restored before the result is looked at, so a failed read also leaves the renderer's target
    // as it was.
    SDL_SetRenderTarget(renderer, previous);
    if (rc != 0) {
        spdlog::error("RenderTarget '{}': read failed: {}", Name(), SDL_GetError());
        return {};
    }
    return out;
}

Color RenderTarget::PixelAt(int x, int y) const {
    const auto p = ReadPixels(x, y, 1, 1);
    if (p.size() < 4) return Color::Clear();
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

TexturePtr RenderTarget::CopyToTexture(int x, int y, int width, int height, std::string name) const {
    const auto pixels = ReadPixels(x, y, width, height);
    if (pixels.empty()) return nullptr;
    // The same clamping as in ReadPixels: the size must match the pixels that came back, not the
    // rectangle asked for.
    const int w = std::clamp(x + width, 0, Width()) - std::clamp(x, 0, Width());
    const int h = std::clamp(y + height, 0, Height()) - std::clamp(y, 0, Height());
    return Texture::FromPixels(w, h, pixels, name.empty() ? Name() + " copy" : std::move(name));
}

void RenderTarget::Clear(Color color) {
    SDL_Renderer* renderer = GpuTexture::LiveRenderer();
    if (!renderer) return;
    SDL_Texture* tex = _texture->GetImpl().ResolveTarget(renderer, GpuTexture::LiveEpoch());
    if (!tex) return;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, tex);
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_SetRenderDrawColor(renderer, b(color.r), b(color.g), b(color.b), b(color.a));
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, previous);
    // The content changed, so the version moves on, as it does after a camera has drawn into the
    // image.
    ++_texture->GetImpl().Version;
}

bool RenderTarget::SavePng(const std::string& path) const {
    const auto pixels = ReadPixels();
    if (pixels.empty()) {
        spdlog::error("RenderTarget '{}': nothing to save to '{}'", Name(), path);
        return false;
    }
    return PngCodec::SaveFile(path, Width(), Height(), pixels);
}

}  // namespace engine
