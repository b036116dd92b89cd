#pragma once
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Node;

// One interface element under a screen point.
struct UiHit {
    Node* Element = nullptr;
    // false: counted by the hit test (IsPointerOverUI, UiHitCount) but lets the press
    // through to what lies below it.
    bool BlocksPointer = true;
};

// The interface hit test, supplied by the UI canvas. The event system asks it first on
// every press; a blocking hit keeps the press away from the world.
class IUiRaycaster {
public:
    virtual ~IUiRaycaster() = default;
    // Every element under `screen` (canvas pixels, origin bottom-left, y up), topmost first.
    virtual std::vector<UiHit> RaycastAll(Vec2 screen) = 0;
};

}  // namespace engine
