#pragma once
// Private to the renderer (tests may switch it): whether the window path batches geometry.
#include "engine/render/PathChoice.h"

namespace engine {

// Consecutive draws that share a texture and blend mode go to SDL as one SDL_RenderGeometry
// call. Auto batches on a GPU renderer (where every call is a draw call of its own) and not
// on SDL's software renderer (whose unscaled copies beat its triangles).
struct GeometryBatchingPath;
using GeometryBatching = PathChoice<GeometryBatchingPath>;

}  // namespace engine
