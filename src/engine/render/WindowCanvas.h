#pragma once
// Private to the renderer (tests may switch it): whether a window shows the headless
// canvas's own drawing.

namespace engine {

// The window either draws through its SDL renderer (batched geometry on a GPU) or paints
// the frame with the headless canvas's band painter on the processor and uploads the
// finished canvas as one streaming texture a frame. Auto paints when the window's renderer
// rasterises on the processor anyway (a software GL driver such as llvmpipe, or SDL's own
// software renderer): there our painter is several times faster than blending textured
// triangles, and the window shows the very pixels of the headless screenshots.
class WindowCanvas {
public:
    enum class Mode { Auto, Always, Never };
    static void Set(Mode mode) { _mode = mode; }
    static Mode Get() { return _mode; }

private:
    static inline Mode _mode = Mode::Auto;
};

}  // namespace engine
