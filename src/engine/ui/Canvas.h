#pragma once
#include <functional>
#include <vector>

#include "engine/render/IOverlayRenderable.h"
#include "engine/render/IRenderable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Graphic;
class Node;

// The root of an interface tree. A screen-space canvas covers the screen (its box is the
// screen in canvas units, see CanvasScaler) and is drawn over every camera; canvases stack
// by SortingOrder (600 under 800), ties by creation order. A world-space canvas is a box in
// the world drawn by the cameras like a sprite with its sorting order. Inside a canvas,
// elements draw in hierarchy order (parents before children, siblings in order).
// A canvas below another canvas is part of it, unless OverrideSorting gives it its own order.
class Canvas : public ComponentT<Canvas>, public IOverlayRenderable, public IRenderable {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode Mode() const { return _mode; }
    void SetMode(RenderMode mode) { _mode = mode; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool on) { _overrideSorting = on; }

    // Screen pixels per canvas unit (screen space; 1 without a CanvasScaler).
    float ScaleFactor() const;
    // The canvas box size in canvas units.
    Vec2 Size() const;
    // Draws and hits on its own (root, or OverrideSorting).
    bool IsSortingRoot() const;

    // Brings every box below in line (anchors, sizes, positions).
    void Layout();
    // A node's local space -> screen pixels (bottom-left origin). World space goes through the main camera.
    Affine2 LocalToScreen(const Node& node) const;

    // The outermost canvas above (or on) a node: the one whose box the layout starts from.
    static Canvas* RootCanvasOf(const Node& node);
    // The canvas that draws a node: the nearest sorting root above it.
    static Canvas* SortingCanvasOf(const Node& node);
    // Every enabled canvas, in enabling order.
    static const std::vector<Canvas*>& All() { return Registry(); }

    // One graphic met in drawing order.
    struct Visit {
        Graphic* Element = nullptr;
        Affine2 ToScreen;      // its local space -> screen pixels
        Affine2 ToPass;        // its local space -> the drawing pass (screen, or world)
        float Alpha = 1;       // groups above
        bool Clip = false;
        Rect ClipRect;         // screen pixels
        Rect PassClipRect;     // pass space
        bool Raycastable = true;  // no group above turns raycasts off
    };
    // Walks the graphics this canvas draws, in drawing order (layout first).
    void ForEachGraphic(const std::function<void(const Visit&)>& fn);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

    // IOverlayRenderable (screen space).
    bool OverlayVisible() const override;
    int OverlaySortingOrder() const override { return _sortingOrder; }
    uint64_t OverlaySequence() const override { return Sequence(); }
    void CollectOverlayDraws(RenderQueue& queue) override;
    // IRenderable (world space).
    void CollectDraws(RenderQueue& queue) override;
    const Component& RenderOwner() const override { return *this; }
    int RenderSortingOrder() const override { return _sortingOrder; }

    template <class B> static void Describe(B& c) {
        c.Field("Mode", &Canvas::_mode)
            .Field("SortingOrder", &Canvas::_sortingOrder)
            .Field("OverrideSorting", &Canvas::_overrideSorting);
    }

private:
    static std::vector<Canvas*>& Registry();
    void Populate(RenderQueue& queue, float passPixelsPerUnit);
    Affine2 PassRoot() const;
    Affine2 ScreenRoot() const;

    RenderMode _mode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
};

}  // namespace engine
