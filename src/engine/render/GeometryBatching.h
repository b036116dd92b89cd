#pragma once
// Private to the renderer (tests may switch it): whether the window path batches geometry.

namespace engine {

// Consecutive draws that share a texture and blend mode go to SDL as one SDL_RenderGeometry
// call. Auto batches on a GPU renderer (where every call is a draw call of its own) and not
// on SDL's software renderer (whose unscaled copies beat its triangles).
class GeometryBatching {
public:
    enum class Mode { Auto, Always, Never };
    static void Set(Mode mode) { _mode = mode; }
    static Mode Get() { return _mode; }

private:
    static inline Mode _mode = Mode::Auto;
};

}  // namespace engine
