#include "props/Teapots.h"

void Teapots::SetActiveVfx(bool isActive) {
    if (engine::Node* vfx = _vfx.Get()) vfx->SetActive(isActive);
}

bool Teapots::IsVfxShown() const {
    const engine::Node* vfx = _vfx.Get();
    return vfx && vfx->ActiveSelf();
}

// The pot's own item takes the press first (the companion comes after it on the node).
void Teapots::OnPointerDown(const engine::PointerEvent& e) {
    PropController::OnPointerDown(e);
    if (IsItemDragged()) SetActiveVfx(true);
}

void Teapots::OnPointerUp(const engine::PointerEvent& e) {
    PropController::OnPointerUp(e);
    SetActiveVfx(false);
}
