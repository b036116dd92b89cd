#pragma once
#include "engine/scene/Math.h"

namespace engine {

class Node;

// What a pointer handler (engine::IPointerHandler) is told about a press, drag or release.
// Screen positions are canvas pixels, origin bottom-left, y up (see Screen.h).
struct PointerEvent {
    int PointerId = 0;        // one pointer only (multi-touch is off): always 0
    Vec2 Position;            // where the pointer is now
    Vec3 WorldPosition;       // Position through the main camera (z = the camera's z); 0 without a camera
    Vec2 Delta;               // movement since the previous frame's position
    Vec2 PressPosition;       // where the press began
    Node* PressTarget = nullptr;  // node of the handler that took the press (null if none)
};

}  // namespace engine
