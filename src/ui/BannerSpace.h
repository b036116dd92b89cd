#pragma once
#include <map>

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

// The strip along the bottom of the screen that a banner ad covers while it shows. The view
// drawing a banner claims its height there; the room's camera and the screens' bottom
// controls keep out of it. With no banner shown the strip is 0 and the whole screen is theirs.
// This is the one rule for "above the banner": the room camera (CameraController) and the
// screen controls (AboveBanner) both ask here, in their own units.
class BannerSpace {
public:
    // Screen pixels of the strip: the tallest claim, 0 when no banner shows at the bottom.
    static float BottomPixels();
    // The same in the units of a screen canvas (its scale factor taken out).
    static float InCanvasUnits(const engine::Canvas& canvas);
    // The same in world units of an orthographic camera drawing on the screen.
    static float InWorldUnits(const engine::Camera& camera);

    // `owner` covers `pixels` of the bottom edge (0 or less: nothing); one claim per owner.
    static void Claim(const void* owner, float pixels);
    static void Release(const void* owner);
    static void ResetForTests() { Claims().clear(); }

private:
    static std::map<const void*, float>& Claims();
};
