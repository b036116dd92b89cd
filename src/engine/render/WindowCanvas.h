#pragma once
// Private to the renderer (tests may switch it): whether a window shows the headless
// canvas's own drawing.
#include "engine/render/PathChoice.h"

namespace engine {

// The window either draws through its SDL renderer (batched geometry on a GPU) or paints
// the frame with the headless canvas's band painter on the processor and copies the
// finished canvas into the window's own pixels once a frame. Auto paints when the window's
// renderer rasterises on the processor anyway (a software GL driver such as llvmpipe, or
// SDL's own software renderer): there our painter is several times faster than blending
// textured triangles, and the window shows the very pixels of the headless screenshots.
struct WindowCanvasPath;
using WindowCanvas = PathChoice<WindowCanvasPath>;

}  // namespace engine
