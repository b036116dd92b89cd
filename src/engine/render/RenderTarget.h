#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Math.h"

namespace engine {

// An offscreen image a camera draws into (Camera::SetTargetTexture), which can itself be
// drawn as a texture (Tex()) and read back into pixels. Pixel rectangles here have their
// origin at the TOP-LEFT of the image, rows top to bottom; RGBA 8 bits per channel.
// The pixels live in the renderer: without a live renderer reads are empty and the
// image starts transparent when a renderer first uses it.
class RenderTarget {
public:
    static std::shared_ptr<RenderTarget> Create(int width, int height, std::string name = "RenderTarget");
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return _texture->Width(); }
    int Height() const { return _texture->Height(); }
    Vec2 Size() const { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    const std::string& Name() const { return _texture->Name(); }
    // The image as a texture for sprites and materials.
    const TexturePtr& Tex() const { return _texture; }

    // Reads a rectangle (clipped to the image); empty when there is no renderer or nothing to read.
    std::vector<uint8_t> ReadPixels(int x, int y, int width, int height) const;
    std::vector<uint8_t> ReadPixels() const { return ReadPixels(0, 0, Width(), Height()); }
    // RGBA of one pixel (transparent black when unreadable).
    Color PixelAt(int x, int y) const;
    // A new, independent texture holding a copy of a rectangle (the bake); null on failure.
    TexturePtr CopyToTexture(int x, int y, int width, int height, std::string name = {}) const;
    // Fills the image now (outside any camera pass).
    void Clear(Color color);
    // Writes the image as a PNG file (atomically); false, logged, on failure.
    bool SavePng(const std::string& path) const;

    // The next camera drawing into this image redraws only `area` (pixels, top-left origin,
    // clipped to the image) and leaves the rest as it was; an empty area leaves the whole
    // image (and its version) as it is. For a caller that knows what changed since the last
    // drawing. Forgotten once a camera has drawn.
    void LimitNextDraw(Rect area) { _nextDrawArea = area; }
    // The limit set for the drawing about to happen, forgotten here.
    std::optional<Rect> TakeNextDrawArea() { return std::exchange(_nextDrawArea, std::nullopt); }

private:
    explicit RenderTarget(TexturePtr texture) : _texture(std::move(texture)) {}
    TexturePtr _texture;
    std::optional<Rect> _nextDrawArea;
};

using RenderTargetPtr = std::shared_ptr<RenderTarget>;

}  // namespace engine
