#pragma once
#include <vector>

#include "engine/input/IUiRaycaster.h"

namespace engine {

class Graphic;

// The interface hit test over every canvas: each raycast-target graphic whose box holds
// the point (inside the clip of scroll-list viewports), on an active node, not under an
// AlphaGroup that turns raycasts off, counted once per graphic. Topmost first: canvases by
// sorting order (screen canvases above world-space ones), inside a canvas the reverse of
// drawing order. World-space canvases are hit through the main camera.
// Instance() is what EventSystem uses; the renderer installs it.
class UiRaycaster : public IUiRaycaster {
public:
    static UiRaycaster& Instance();

    std::vector<UiHit> RaycastAll(Vec2 screen) override;
    // The same, as the graphics hit (topmost first).
    std::vector<Graphic*> GraphicsAt(Vec2 screen);
};

}  // namespace engine
