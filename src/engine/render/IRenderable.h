#pragma once
#include <vector>

namespace engine {

class Component;
class RenderQueue;

// Anything a camera draws. A component implementing it calls RegisterRenderable() in
// OnEnable and UnregisterRenderable() in OnDisable (the destructor also unregisters).
// Each camera pass calls CollectDraws on every registered renderable whose owner is active
// and enabled and whose node's layer is in the camera's culling mask.
class IRenderable {
public:
    IRenderable() = default;
    IRenderable(const IRenderable&) {}              // a copy starts unregistered
    IRenderable& operator=(const IRenderable&) { return *this; }
    virtual ~IRenderable() { UnregisterRenderable(); }

    // Adds this frame's draw commands (queue.View() tells what the pass sees).
    virtual void CollectDraws(RenderQueue& queue) = 0;
    // The component whose node decides visibility (activation, layer).
    virtual const Component& RenderOwner() const = 0;
    // The order pointer picking and the state dump see for this renderable's node.
    virtual int RenderSortingOrder() const { return 0; }

    // Every registered renderable, in registration order.
    static const std::vector<IRenderable*>& All() { return Registry(); }

protected:
    void RegisterRenderable();
    void UnregisterRenderable();

private:
    static std::vector<IRenderable*>& Registry();
    bool _registered = false;
};

}  // namespace engine
