#pragma once
#include "engine/scene/Component.h"

namespace engine {

// Clips everything below its node (drawing and hit test) to its node's box: the viewport
// of a scroll list.
class RectMask : public ComponentT<RectMask> {};

}  // namespace engine
