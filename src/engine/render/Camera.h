#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Math.h"

namespace engine {

// Defined by the renderer; a camera only carries the pointer.
class RenderTarget;

// An orthographic camera on a node. It looks along +z from its node's world position
// (x, y); its rotation is ignored. It sees OrthographicSize world units above and below
// its centre, and OrthographicSize * Aspect() to each side.
//
// Coordinates:
//   screen   - pixels of the camera's viewport (the window canvas, or its render target),
//              origin BOTTOM-LEFT, y UP; z of a screen point is a distance along +z from
//              the camera (0 = the camera's own depth).
//   viewport - the same, normalised: (0,0) bottom-left, (1,1) top-right.
class Camera : public ComponentT<Camera> {
public:
    enum class CameraClearFlags { Color, Nothing };  // Nothing: the previous image stays (paint accumulates)

    const char* ClassName() const override { return "Camera"; }

    float OrthographicSize = 5;             // half the visible height in world units
    Color BackgroundColor = Color::Black();
    CameraClearFlags ClearFlags = CameraClearFlags::Color;
    uint32_t CullingMask = Layers::ALL;     // layers this camera draws
    float Depth = 0;                        // cameras draw in ascending depth

    // Where it draws: null = the window canvas. The renderer owns the target.
    RenderTarget* TargetTexture() const { return _target; }
    // Sets the target and its pixel size (the aspect follows it). Null goes back to the canvas.
    void SetTargetTexture(RenderTarget* target, Vec2 pixelSize);
    void SetTargetTexture(std::nullptr_t) { _target = nullptr; _pixelSize = {}; }

    // Viewport size in pixels: the explicit size if one was set, else the canvas (Screen).
    Vec2 PixelSize() const;
    // Overrides the viewport size (non-positive sizes are refused and logged).
    void SetPixelSize(Vec2 size);
    float Aspect() const;

    // The camera's world position (its node's), or the origin when detached.
    Vec3 Position() const;
    // World rectangle this camera sees.
    Rect WorldRect() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    // The enabled camera tagged "MainCamera" (first created), else the first enabled camera, else null.
    static Camera* Main();
    // Every enabled camera in creation order (the renderer sorts by Depth).
    static std::vector<Camera*> AllCameras();
    // The same into `out` (its capacity kept: a steady frame allocates nothing).
    static void AllCameras(std::vector<Camera*>& out);

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    static std::vector<Camera*>& Registry();
    RenderTarget* _target = nullptr;
    Vec2 _pixelSize;  // zero = follow the canvas
};

}  // namespace engine
