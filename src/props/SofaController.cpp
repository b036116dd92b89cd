/*
 * Raises a flagged sofa's item once at start, and answers seat queries by comparing world
 * distances while returning the chosen node's local position.
 */
#include "props/SofaController.h"

#include "room/Item.h"

void SofaController::Start() {
    if (_originLayer == 0) return;
    if (Item* item = OwnItem()) item->SetLayer(RAISED_LAYER);
}

std::optional<engine::Vec3> SofaController::CheckSitPoint(engine::Vec3 pos) const {
    const engine::Node* a = _posSit01.Get();
    const engine::Node* b = _posSit02.Get();
    if (!a && !b) return std::nullopt;
    // A lone seat point is returned however far away it is.
    if (!a) return b->LocalPosition();
    if (!b) return a->LocalPosition();
    const float da = Distance(a->Position(), pos);
    const float db = Distance(b->Position(), pos);
    return da < db ? a->LocalPosition() : b->LocalPosition();
}
