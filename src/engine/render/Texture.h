#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A picture the renderer can draw: decoded pixels (PNG), a vector picture (SVG, rasterised
// at the size it is drawn, cached by size buckets) or a render target's image.
// Width()/Height() are the logical size in pixels; draw commands use normalized uvs so any
// raster resolution fits. The SDL side stays private to the renderer.
class Texture {
public:
    enum class Kind { Pixels, Vector, Target };
    struct Impl;

    explicit Texture(std::unique_ptr<Impl> impl);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // RGBA pixels, rows top to bottom (width * height * 4 bytes). Null on bad sizes.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<uint8_t>& rgba,
                                               std::string name = {});
    // A plain white texture (tinted by draws).
    static std::shared_ptr<Texture> White();

    int Width() const;
    int Height() const;
    Kind GetKind() const;
    const std::string& Name() const;
    // Bumped whenever the pixels change (render target drawn into, pixels replaced).
    uint64_t Version() const;

    Impl& GetImpl() const { return *_impl; }

private:
    std::unique_ptr<Impl> _impl;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
