#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Camera;
class EventSystem;
class Node;
class World;

struct RendererOptions {
    int Width = 720;        // the canvas in pixels (Screen::Size follows it)
    int Height = 1280;
    bool Headless = true;   // true: software renderer on a memory surface, no window, no video driver
    std::string Title = "Playhouse Castles";
    int WindowWidth = 0;    // window size in points; 0 = half the canvas (fits a desktop screen)
    int WindowHeight = 0;
    bool VSync = false;
    // Threads drawing the headless canvas in horizontal bands; 0: the processor's cores (at
    // most 4). The picture is the same whatever the count; 1 draws on the calling thread only.
    int DrawThreads = 0;
};

// Draws the world with SDL's 2D renderer, every frame in FramePhase::Render:
//   1. cameras with a render target (by Depth, then creation order),
//   2. the other cameras onto the canvas (the main camera; by Depth),
//   3. screen-space UI canvases on top (by canvas sorting order).
// A camera draws every registered IRenderable whose node is active, whose component is
// enabled and whose layer is in its culling mask, sorted by (sorting order, creation
// order). Render targets hold the frame's image from the EndOfFrame phase on.
//
// One renderer exists at a time: Current() is the latest constructed and still alive.
// Attach(world) registers the Render hook and wires the input side (sorting order of
// world objects for picking, the UI hit test, node centres for automation).
class Renderer {
public:
    explicit Renderer(const RendererOptions& options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current() { return _current; }

    // False when SDL could not give a renderer (logged); drawing calls then do nothing.
    bool IsValid() const;
    bool IsHeadless() const;
    int Width() const;
    int Height() const;

    void Attach(World& world);
    void Detach();
    // Installs the sorting-order provider and the UI raycaster into an event system.
    void ConnectInput(EventSystem& events);

    // All passes of one frame (the Render hook calls it), then presents in a window.
    void RenderFrame();
    // Draws one camera now, into its target or the canvas (bakes between frames).
    void RenderCamera(Camera& camera);

    // The canvas as RGBA rows top to bottom (the last drawn frame).
    std::vector<uint8_t> ReadCanvas() const;
    // One canvas pixel; (x, y) from the top-left.
    Color CanvasPixel(int x, int y) const;
    bool SaveScreenshot(const std::string& path) const;

    // Window pixel (top-left origin, as SDL reports the mouse) to canvas pixel
    // (bottom-left origin, y up), through the letterbox of the window.
    Vec2 WindowToCanvas(Vec2 windowPixel) const;

    // Threads drawing the headless canvas (see RendererOptions::DrawThreads).
    void SetDrawThreads(int threads);
    int DrawThreads() const;

    struct Stats {
        int Passes = 0;
        int Commands = 0;   // drawn after culling
        int MaskedRuns = 0;
        int Bands = 0;      // most horizontal bands one pass of the headless canvas was drawn in
        int GeometryCalls = 0;  // SDL_RenderGeometry calls (batches on a GPU renderer)
        int64_t HiddenPixels = 0;  // not drawn on the headless canvas: later draws paint them opaque
    };
    const Stats& LastFrameStats() const;

    // Sorting order of a node for picking and dumps: its own renderable's, else the highest
    // among renderables below it, else 0.
    static int SortingOrderOf(const Node& node);
    // Screen point of a node's centre for automation: its UI box centre, else its sprite's
    // (or its position's) image through the main camera; none without either.
    static std::optional<Vec2> NodeCentre(const Node& node);

    struct Impl;

private:
    static inline Renderer* _current = nullptr;
    Renderer* _previous = nullptr;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
