#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class RenderQueue;

// Drawn over every camera, in screen space (screen-space UI canvases). Draw commands are
// in canvas pixels, origin bottom-left, y up. Overlays are drawn by OverlaySortingOrder,
// ties by OverlaySequence; each overlay orders its own commands with SubOrder.
class IOverlayRenderable {
public:
    IOverlayRenderable() = default;
    IOverlayRenderable(const IOverlayRenderable&) {}
    IOverlayRenderable& operator=(const IOverlayRenderable&) { return *this; }
    virtual ~IOverlayRenderable() { UnregisterOverlay(); }

    virtual bool OverlayVisible() const = 0;
    virtual int OverlaySortingOrder() const = 0;
    virtual uint64_t OverlaySequence() const = 0;
    // Adds commands; SortingOrder and Sequence of each are set by the renderer afterwards.
    virtual void CollectOverlayDraws(RenderQueue& queue) = 0;

    static const std::vector<IOverlayRenderable*>& All() { return Registry(); }

protected:
    void RegisterOverlay();
    void UnregisterOverlay();

private:
    static std::vector<IOverlayRenderable*>& Registry();
    bool _registered = false;
};

}  // namespace engine
