#include "room/CameraController.h"

#include "engine/render/Camera.h"

engine::Camera* CameraController::MainCamera() const {
    if (auto* c = GetComponent<engine::Camera>()) return c;
    return engine::Camera::Main();
}

void CameraController::ActiveScroll(bool isActive) {
    // No fling exists yet to stop when scrolling is switched off.
    IsDragCamera = isActive;
}
