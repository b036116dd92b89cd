/*
 * Supplies GPU textures for pictures held as pixels, vector source or render targets, creating
 * them on demand for a given renderer and epoch. Resolve is the way in for drawing: it picks or
 * rasterises a surface, and Upload copies it to the GPU only when the epoch, version or size no
 * longer matches. Render targets go the other way: ResolveTarget creates the texture that is drawn
 * into, and TargetPixels reads it back into a surface. The epoch ties each handle to the renderer
 * that made it. Surfaces that queued drawing may still read are freed or overwritten only after a
 * flush.
 */
#include "engine/render/Texture.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/render/QueueDrawer.h"
#include "engine/render/TextureImpl.h"

namespace engine {

namespace {
SDL_Renderer* gLiveRenderer = nullptr;
uint64_t gLiveEpoch = 0;
// Grows with each vector picture resolved; the values stamped into levels order them by last use
// when one must be dropped.
uint64_t gUseClock = 0;
constexpr int MAX_RASTER = 4096;
constexpr int MIN_RASTER = 2;
// Raster sizes step by 2^(1/8) (about 9 %), so a drawn size is at most that much smaller
// than the picture used for it.
constexpr float BUCKET_STEPS_PER_OCTAVE = 8.0f;
bool IsOpaque(SDL_Surface* surface) {
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are addressed by pitch, since a surface may pad its rows beyond the pixel width.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 255) return false;
    }
    return true;
}

// A large rectangle of fully opaque pixels around the middle of `surface` (ARGB8888):
// each row's opaque run through the middle column, then rows added above and below while
// the rectangle they leave grows. Not the largest possible, but found in one pass.
PixelBox OpaqueCore(SDL_Surface* surface) {
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || surface->w <= 0 || surface->h <= 0) return {};
    const int w = surface->w, h = surface->h, mid = w / 2;
    auto row = [&](int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
    };
    // The opaque run [l, r) of row y through the middle column (empty when it is not opaque).
    auto run = [&](int y, int& l, int& r) {
        const uint32_t* px = row(y);
        l = r = mid;
        if ((px[mid] >> 24) != 255) return;
        while (l > 0 && (px[l - 1] >> 24) == 255) --l;
        r = mid + 1;
        while (r < w && (px[r] >> 24) == 255) ++r;
    };
    // The search starts from the middle row alone. Since left <= mid < right holds from here on,
    // each later row can be intersected with the rectangle through its own run around the middle
    // column.
    int top = h / 2, bottom = top + 1, left = 0, right = 0;
    run(top, left, right);
    // A middle pixel that isn't fully opaque ends the search with an empty box, even if other
    // parts of the picture are opaque.
    if (right <= left) return {};
    PixelBox best{left, top, right, bottom};
    auto area = [](int l, int r, int t, int b) { return static_cast<int64_t>(std::max(0, r - l)) * (b - t); };
    while (true) {
        int ul = 0, ur = 0, dl = 0, dr = 0;
        if (top > 0) run(top - 1, ul, ur);
        if (bottom < h) run(bottom, dl, dr);
        // Area the rectangle would have with the row above added and its sides narrowed to that
        // row's run. -1 marks the picture's edge; a row that isn't opaque at the middle column has
        // an empty run and gives 0. Neither can be chosen, because the loop stops when both
        // directions are <= 0.
        const int64_t up = top > 0 ? area(std::max(left, ul), std::min(right, ur), top - 1, bottom) : -1;
        const int64_t down = bottom < h ? area(std::max(left, dl), std::min(right, dr), top, bottom + 1) : -1;
        if (up <= 0 && down <= 0) break;
        if (up >= down) {
            --top;
            left = std::max(left, ul);
            right = std::min(right, ur);
        } else {
            ++bottom;
            left = std::max(left, dl);
            right = std::min(right, dr);
        }
        // Growing can shrink the area for a while, so the best box is kept apart from the current
        // one. From 10x3 = 30, a row that narrows it to 4 gives 4x4 = 16, yet at eight rows 4x8 =
        // 32 wins.
        if (area(left, right, top, bottom) > area(best.X0, best.X1, best.Y0, best.Y1)) best = {left, top, right, bottom};
    }
    return best;
}

}  // namespace

SDL_Renderer* GpuTexture::LiveRenderer() { return gLiveRenderer; }
uint64_t GpuTexture::LiveEpoch() { return gLiveEpoch; }
void GpuTexture::SetLive(SDL_Renderer* renderer, uint64_t epoch) {
    gLiveRenderer = renderer;
    // Without a renderer the epoch falls back to 0, the same value Release gives a handle that
    // holds no texture.
    gLiveEpoch = renderer ? epoch : 0;
}

void GpuTexture::Release() {
    // A texture of a renderer that is gone was freed with it.
    if (Tex && Epoch == gLiveEpoch && gLiveRenderer) SDL_DestroyTexture(Tex);
    // The fields are reset even when nothing was destroyed, so a handle left over from an earlier
    // renderer can't be used or freed later.
    Tex = nullptr;
    Epoch = 0;
    UploadedVersion = 0;
}

Texture::Impl::~Impl() {
    // Drawing that is still queued may read these surfaces, so it has to finish before they are
    // freed.
    if (Surface || Readback || !Levels.empty()) QueueDrawer::FlushDrawing();
    if (Surface) SDL_FreeSurface(Surface);
    if (Readback) SDL_FreeSurface(Readback);
    for (auto& [w, level] : Levels)
        if (level->Surface) SDL_FreeSurface(level->Surface);
}

// Rounds the drawn width up to the next step of the natural width, so nearby sizes share one
// raster. For Width 100 drawn at 150, log2(1.5) * 8 is about 4.68, rounded up to 5 steps, and 100
// * 2^(5/8) gives 154.
int Texture::Impl::BucketWidth(float drawnWidth) const {
    if (Width <= 0) return MIN_RASTER;
    const float wanted = std::max(drawnWidth, static_cast<float>(MIN_RASTER));
    // The small subtraction keeps floating-point noise from pushing a width that sits exactly on a
    // step up to the next one.
    const float steps = std::ceil(std::log2(wanted / static_cast<float>(Width)) * BUCKET_STEPS_PER_OCTAVE - 1e-3f);
    const float width = static_cast<float>(Width) * std::exp2(steps / BUCKET_STEPS_PER_OCTAVE);
    // For tall pictures the height reaches the limit first, so the width is capped in proportion:
    // 100x400 allows 4096 * 100 / 400 = 1024.
    const int maxW = Height > Width ? MAX_RASTER * Width / std::max(Height, 1) : MAX_RASTER;
    return std::clamp(static_cast<int>(std::lround(width)), MIN_RASTER, std::max(maxW, MIN_RASTER));
}

SDL_Texture* Texture::Impl::Upload(SDL_Renderer* renderer, uint64_t epoch, SDL_Surface* surface, GpuTexture& gpu) {
    if (!surface || !renderer) return nullptr;
    // Nothing is copied while the handle belongs to this epoch and holds the current version,
    // which makes repeated draws cheap.
    if (gpu.IsValidFor(epoch) && gpu.UploadedVersion == Version) return gpu.Tex;
    // Changed pixels of unchanged size reuse the existing texture; only a new epoch or size needs
    // another one.
    if (!gpu.IsValidFor(epoch) || gpu.Width != surface->w || gpu.Height != surface->h) {
        gpu.Release();
        gpu.Tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
        if (!gpu.Tex) {
            spdlog::error("Texture '{}': cannot create a {}x{} texture: {}", Name, surface->w, surface->h, SDL_GetError());
            return nullptr;
        }
        // Recorded only after creation succeeded. After a failure the handle stays as Release left
        // it, so the next call tries again.
        gpu.Epoch = epoch;
        gpu.Width = surface->w;
        gpu.Height = surface->h;
        SDL_SetTextureBlendMode(gpu.Tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(gpu.Tex, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(gpu.Tex, nullptr, surface->pixels, surface->pitch);
    gpu.UploadedVersion = Version;
    // Opacity is worked out with each upload, so it always describes the pixels that
    // UploadedVersion refers to.
    gpu.Opaque = IsOpaque(surface);
    gpu.OpaqueCore = gpu.Opaque ? PixelBox{0, 0, surface->w, surface->h} : OpaqueCore(surface);
    return gpu.Tex;
}

// Returns the raster of this width, making it if needed, or null on failure. Levels owns the
// result, so the pointer holds only until that level is evicted or the picture destroyed.
Texture::Impl::Level* Texture::Impl::Rasterise(int width) {
    auto it = Levels.find(width);
    if (it != Levels.end()) return it->second.get();
    // The height follows the natural proportions: a 100x50 picture at width 154 becomes 77 high.
    const int height = std::max(MIN_RASTER, static_cast<int>(std::lround(static_cast<double>(width) * Height / std::max(Width, 1))));
    SDL_RWops* rw = SDL_RWFromConstMem(Svg.data(), static_cast<int>(Svg.size()));
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw) {
        spdlog::error("Texture '{}': cannot rasterise at {}x{}: {}", Name, width, height, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!surface) return nullptr;
    // Keep a few sizes; drop the least recently drawn one.
    if (Levels.size() >= MAX_LEVELS) {
        // Eviction runs before the new level is inserted, so the new one, which has no use stamp
        // until Resolve sets it, can't be picked as the oldest.
        auto oldest = std::min_element(Levels.begin(), Levels.end(),
                                       [](auto& a, auto& b) { return a.second->LastUse < b.second->LastUse; });
        QueueDrawer::FlushDrawing();  // canvas steps not yet drawn may read these pixels
        if (oldest->second->Surface) SDL_FreeSurface(oldest->second->Surface);
        Levels.erase(oldest);
    }
    auto level = std::make_unique<Level>();
    level->Surface = surface;
    // Taken before the move, which empties `level` but leaves the object at the same address.
    Level* raw_ptr = level.get();
    Levels.emplace(width, std::move(level));
    return raw_ptr;
}

// Finds the texture for a draw of the given width and fills whichever optional outputs were
// passed. The surface and maps handed out still belong to this Impl.
SDL_Texture* Texture::Impl::Resolve(SDL_Renderer* renderer, uint64_t epoch, float drawnWidth, bool* opaque,
                                    SDL_Surface** pixels, PixelBox* core, PictureMaps** maps) {
    GpuTexture* gpu = nullptr;
    SDL_Texture* tex = nullptr;
    SDL_Surface* source = nullptr;
    PictureMaps* sourceMaps = nullptr;
    switch (TextureKind) {
        case Kind::Pixels:
            tex = Upload(renderer, epoch, Surface, Gpu);
            gpu = &Gpu;
            source = Surface;
            sourceMaps = &Maps;
            break;
        case Kind::Target:
            // A target is only looked up here, not created; that is ResolveTarget's job. With no
            // handle or surface set, it reports not opaque, no pixels and an empty core.
            tex = Gpu.IsValidFor(epoch) ? Gpu.Tex : nullptr;
            break;
        case Kind::Vector: {
            const int exact = std::clamp(static_cast<int>(std::lround(drawnWidth)), MIN_RASTER, MAX_RASTER);
            int width = BucketWidth(drawnWidth);
            // An existing raster of the exact width is used at once. Otherwise requests for that
            // width are counted, and the shared bucket size serves until the count reaches
            // EXACT_AFTER, so a size that changes from draw to draw doesn't produce a raster for
            // each width.
            if (Levels.count(exact)) {
                width = exact;
            } else {
                // Bounds the table; clearing it merely restarts the counts, while rasters already
                // made stay in Levels.
                if (WidthRequests.size() > 64) WidthRequests.clear();
                if (++WidthRequests[exact] >= EXACT_AFTER) width = exact;
            }
            Level* level = Rasterise(width);
            // This exit leaves the optional outputs as the caller set them.
            if (!level) return nullptr;
            level->LastUse = ++gUseClock;
            tex = Upload(renderer, epoch, level->Surface, level->Gpu);
            gpu = &level->Gpu;
            source = level->Surface;
            sourceMaps = &level->Maps;
            break;
        }
    }
    if (opaque) *opaque = tex && gpu && gpu->Opaque;
    if (pixels) *pixels = tex ? source : nullptr;
    if (maps) *maps = tex && source ? sourceMaps : nullptr;
    if (core) *core = tex && gpu ? gpu->OpaqueCore : PixelBox{};
    return tex;
}

// Returns the texture to draw into, creating it on first use and again when the epoch changes, in
// which case the earlier image is gone and the target starts out transparent. Other kinds give
// null.
SDL_Texture* Texture::Impl::ResolveTarget(SDL_Renderer* renderer, uint64_t epoch) {
    if (TextureKind != Kind::Target || !renderer) return nullptr;
    if (Gpu.IsValidFor(epoch)) return Gpu.Tex;
    Gpu.Release();
    Gpu.Tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Width, Height);
    if (!Gpu.Tex) {
        spdlog::error("Render target '{}': cannot create {}x{}: {}", Name, Width, Height, SDL_GetError());
        return nullptr;
    }
    Gpu.Epoch = epoch;
    Gpu.Width = Width;
    Gpu.Height = Height;
    SDL_SetTextureBlendMode(Gpu.Tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(Gpu.Tex, SDL_ScaleModeLinear);
    // A new target starts transparent.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, Gpu.Tex);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, previous);
    return Gpu.Tex;
}

// Copies the target's image into a surface reused between calls. The copy is repeated only when
// the version or epoch changed, so drawing into the target must change Version to be seen here.
// The surface stays owned by this Impl, and a later read-back overwrites it.
SDL_Surface* Texture::Impl::TargetPixels(SDL_Renderer* renderer, uint64_t epoch) {
    SDL_Texture* tex = ResolveTarget(renderer, epoch);
    if (!tex) return nullptr;
    if (Readback && ReadbackVersion == Version && ReadbackEpoch == epoch) return Readback;
    QueueDrawer::FlushDrawing();  // canvas steps not yet drawn may read the pixels replaced here
    if (!Readback) Readback = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!Readback) {
        spdlog::error("Render target '{}': no {}x{} surface to read into: {}", Name, Width, Height, SDL_GetError());
        return nullptr;
    }
    // Reading works on the current render target, so the target is switched for the read and put
    // back before the result is checked.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, tex);
    const int rc = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, Readback->pixels, Readback->pitch);
    SDL_SetRenderTarget(renderer, previous);
    if (rc != 0) {
        spdlog::error("Render target '{}': read-back failed: {}", Name, SDL_GetError());
        ReadbackVersion = 0;
        return nullptr;
    }
    ReadbackVersion = Version;
    ReadbackEpoch = epoch;
    return Readback;
}

Texture::Texture(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<uint8_t>& rgba, std::string name) {
    // The product is computed in size_t, so large dimensions don't overflow int. Extra bytes are
    // accepted and ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        spdlog::error("Texture::FromPixels('{}'): {}x{} with {} bytes refused", name, width, height, rgba.size());
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // RGBA32 names the byte order R, G, B, A on any machine, matching the input; the call reorders
    // it into the ARGB8888 layout the opacity scans and uploads use.
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, SDL_PIXELFORMAT_ARGB8888,
                      surface->pixels, surface->pitch);
    auto impl = std::make_unique<Impl>();
    impl->TextureKind = Kind::Pixels;
    impl->Width = width;
    impl->Height = height;
    impl->Name = std::move(name);
    impl->Surface = surface;
    return std::make_shared<Texture>(std::move(impl));
}

std::shared_ptr<Texture> Texture::White() {
    // Made once on first use and shared by all callers: 4 x 4 pixels x 4 bytes = 64 bytes of 255.
    static std::shared_ptr<Texture> white = FromPixels(4, 4, std::vector<uint8_t>(64, 255), "White");
    return white;
}

int Texture::Width() const { return _impl->Width; }
int Texture::Height() const { return _impl->Height; }
Texture::Kind Texture::GetKind() const { return _impl->TextureKind; }
const std::string& Texture::Name() const { return _impl->Name; }
uint64_t Texture::Version() const { return _impl->Version; }

}  // namespace engine
