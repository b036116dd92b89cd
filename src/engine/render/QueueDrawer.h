#pragma once
// Private to the renderer: turns a sorted RenderQueue into SDL draw calls.
#include <SDL.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/render/CanvasPainter.h"
#include "engine/render/GeometryBatching.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"

namespace engine {

class PictureMaps;

class QueueDrawer {
public:

    // Where a pass draws and how its space maps to the target's pixels (top-left origin).
    struct Pass {
        SDL_Texture* Target = nullptr;       // null: the renderer's default target
        const Texture* TargetTexture = nullptr;  // the texture being drawn into (never sampled)
        int Width = 0, Height = 0;
        Affine2 ToPixels;
        Rect View;                           // what the pass sees, in its own space (View-space layers)
        // Mask coverage of the pass (Width*Height bytes, 255 = covered); asked for lazily.
        std::function<const std::vector<uint8_t>&()> Coverage;
        // The pixels behind a null Target (the headless canvas): the renderer's own steps
        // (CanvasPainter) draw into it; what they cannot draw goes through SDL.
        SDL_Surface* Direct = nullptr;
        // The whole target is first cleared to this colour, when set.
        std::optional<SDL_Color> ClearTo;
        // Only these pixels are cleared and drawn (a render target's limited redraw).
        std::optional<SDL_Rect> Limit;
    };

    QueueDrawer() = default;
    ~QueueDrawer();
    QueueDrawer(const QueueDrawer&) = delete;
    QueueDrawer& operator=(const QueueDrawer&) = delete;

    void SetRenderer(SDL_Renderer* renderer, uint64_t epoch);
    // Returns the number of commands drawn; counts masked runs into `maskedRuns`.
    int Draw(const RenderQueue& queue, const Pass& pass, int& maskedRuns);
    // Threads drawing the headless canvas's bands (1: the calling thread alone).
    void SetDrawThreads(int threads) { _painter.SetThreads(threads); }
    int DrawThreads() const { return _painter.Threads(); }
    // Most bands the canvas steps of the last Draw were split into (0: none were drawn).
    int LastBands() const { return _lastBands; }
    // Pixels of the last Draw's canvas steps skipped because later steps paint them opaque.
    int64_t HiddenPixels() const { return _hiddenPixels; }
    // SDL_RenderGeometry calls made since SetRenderer.
    int GeometryCalls() const { return _geometryCalls; }
    // Carries out the canvas steps of the pass being drawn, if any: called before the pixels
    // of a picture they may read are freed.
    static void FlushDrawing();

    // Coverage of mask shapes: each command of `masks` is drawn alone into a cleared
    // scratch; pixels whose alpha is above its cutoff (0..1) count as covered.
    void BuildCoverage(const RenderQueue& masks, const std::vector<float>& cutoffs, const Pass& pass,
                       std::vector<uint8_t>& out);

private:
    void DrawOne(const RenderQueue& queue, const DrawCommand& cmd, const Pass& pass);
    void DrawMaskedRun(const RenderQueue& queue, size_t first, size_t last, const Pass& pass);
    // A draw with a layered material, composited on the processor inside its pixel box.
    void DrawLayered(const RenderQueue& queue, const DrawCommand& cmd, const Pass& pass);
    static bool MaskBounds(const std::vector<uint32_t>& mask, int w, int h, SDL_Rect& out);
    void BlendOnto(const DrawCommand& cmd, const Pass& pass, const SDL_Rect& box, const std::vector<uint32_t>& image);
    // Draws `tex` with the geometry of `cmd` (or over the whole view) alone into the
    // scratch and reads the box back (premultiplied ARGB).
    bool Capture(const RenderQueue& queue, const Texture* tex, const DrawCommand& cmd, bool overView, const Pass& pass,
                 const SDL_Rect& box, std::vector<uint32_t>& out);
    bool CaptureOnProcessor(const RenderQueue& queue, const DrawCommand& cmd, const Pass& pass, const SDL_Rect& box,
                            std::vector<uint32_t>& out);
    // `core`: a rectangle of the picture's texels that are all opaque (may be empty);
    // `maps`: those of `pixels` (Texture::Impl::Resolve).
    SDL_Texture* TextureFor(const DrawCommand& cmd, const Pass& pass, float drawnWidth, bool* opaque = nullptr,
                            SDL_Surface** pixels = nullptr, engine::PixelBox* core = nullptr,
                            engine::PictureMaps** maps = nullptr) const;
    // The picture a canvas step draws through an affine map: `pixels` with its maps, made
    // now if they are not yet (null `maps`: a render target's pixels, drawn without them).
    static engine::PaintImage TurnedImage(SDL_Surface* pixels, engine::PictureMaps* maps);
    // Pixel box of a command, clipped to the pass; false when nothing of it is inside.
    bool PixelBox(const RenderQueue& queue, const DrawCommand& cmd, const Pass& pass, SDL_Rect& out) const;
    SDL_Texture* Scratch(int width, int height);
    SDL_Texture* Stream(int width, int height);
    // `held` made at least width x height (never smaller than it was) for this renderer;
    // null, logged, when SDL cannot make it. `blend` is set on a new texture.
    SDL_Texture* Grown(GpuTexture& held, int access, const char* what, int width, int height,
                       bool blend = false);
    // False when the command's clip box is empty (nothing of it shows).
    bool ApplyClip(const DrawCommand& cmd, const Pass& pass);
    // The command's clip box in target pixels, inside the target (the whole target without one).
    SDL_Rect ClipPixels(const DrawCommand& cmd, const Pass& pass) const;

    // The canvas's own steps: true when the pass draws into the headless canvas's pixels.
    bool Painting(const Pass& pass) const;
    // Adds the command's steps; false when only SDL can draw it (it samples a GPU render target).
    bool Paint(const RenderQueue& queue, const DrawCommand& cmd, const Pass& pass);
    void FlushPainter();
    // Points the painter at the pass's canvas pixels (before any step of the pass).
    void AimPainter(const Pass& pass);
    static const Texture* Sampled(const DrawCommand& cmd, TexturePtr& hold);
    bool Paintable(const DrawCommand& cmd) const;
    // The pixels of the render target a command samples, read back (null for other textures).
    SDL_Surface* TargetPixels(const DrawCommand& cmd, const Pass& pass) const;

    // SDL drawing: triangles, a convex polygon cut to `box` first, the blend of a draw.
    void Geometry(SDL_Texture* tex, BlendMode blend, const SDL_Vertex* vertices, int count, const int* indices,
                  int indexCount);
    void ClippedPolygon(SDL_Texture* tex, BlendMode blend, const SDL_Vertex* corners, int count, const SDL_FRect& box);
    // Draws the batch waiting, if any: called before any other SDL call of the drawer.
    void FlushBatch();
    // True when draws are batched (GeometryBatching).
    bool Batched() const;
    void SetBlend(SDL_Texture* tex, BlendMode blend, SDL_Color mod);

    SDL_Renderer* _renderer = nullptr;
    uint64_t _epoch = 0;
    GpuTexture _scratch, _stream;
    SDL_Surface* _captureImage = nullptr;  // the processor's captures (CaptureOnProcessor)
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<uint32_t> _pixels, _shape, _layer, _mask, _merged;
    bool _clipOn = false;
    CanvasPainter _painter;
    int _lastBands = 0;
    int64_t _hiddenPixels = 0;
    // The batch waiting to be drawn: triangles of one texture and blend mode, in draw order;
    // the SDL state it needs (clip, target) is unchanged since its first triangle, because
    // every other SDL call flushes it first. Capacity is kept across frames.
    std::vector<SDL_Vertex> _batchVertices;
    std::vector<int> _batchIndices;
    SDL_Texture* _batchTexture = nullptr;
    BlendMode _batchBlend = BlendMode::Alpha;
    bool _gpu = false;  // the renderer is not SDL's software one
    int _geometryCalls = 0;
};

}  // namespace engine
