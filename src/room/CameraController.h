#pragma once
#include "core/Singleton.h"

namespace engine {
class Camera;
}

// The room and map camera's controller (a Singleton on the main camera's node). This holds
// what room items rely on: whether the room view is active, the camera itself and the
// finger-scroll switch. Finger scrolling with fling, the edge scroll while an item is
// dragged, the scroll limits and the hint hands come with the camera work of a later issue.
class CameraController : public Singleton<CameraController> {
public:
    static constexpr float ORIGIN_SIZE_CAMERA = 6;

    bool IsDragCamera = true;    // finger scrolling is allowed
    bool IsOnGameplay = false;   // the room view is active
    bool IsDoneTusGamePlay = false;

    // The camera on the same node (taken at creation), else the scene's main camera.
    engine::Camera* MainCamera() const;
    void ActiveScroll(bool isActive);
    float OriginSize() const { return _originSizeCamera; }

    template <class B> static void Describe(B& c) {
        c.Field("IsOnGameplay", &CameraController::IsOnGameplay)
            .Field("_originSizeCamera", &CameraController::_originSizeCamera);
    }

private:
    float _originSizeCamera = ORIGIN_SIZE_CAMERA;
};
