/*
 * Applies the sprinkle step to a dough and tilts the shaker during a drag.
 */
#include "props/RainbowController.h"

#include "props/FlourController.h"

void RainbowController::Apply(FlourController& dough) { dough.UpdateRainBowCream(); }

void RainbowController::OnPointerDown(const engine::PointerEvent& e) {
    DoughTool::OnPointerDown(e);
    if (IsItemDragged()) GetNode().SetLocalRotation(TILT);
}

void RainbowController::OnPointerUp(const engine::PointerEvent& e) {
    DoughTool::OnPointerUp(e);
    // Levels the shaker on every release, whether or not the press tilted it.
    GetNode().SetLocalRotation(0);
}
