/*
 * Keeps the flame's sorting order in step with the candle's layer and stops or restarts the flame
 * on soap contact. Each override lets the base class act first, then adjusts the flame.
 */
#include "props/CandleController.h"

#include "engine/physics/Collider2D.h"

void CandleController::Start() {
    ItemDataController::Start();
    if (!_effect) _effect = GetNode().GetComponentInChildren<engine::ParticleSystem>(true);
    SetFlameOrder(IndexLayer);
}

void CandleController::SetFlameOrder(int order) {
    if (engine::ParticleSystem* flame = _effect.Get()) flame->SortingOrder = order;
}

void CandleController::SetIndexLayer(int index) {
    ItemDataController::SetIndexLayer(index);
    // Takes IndexLayer after the base call, not the argument, so the flame follows the layer the
    // item really ended up with.
    SetFlameOrder(IndexLayer);
}

void CandleController::SetLayer(int index) {
    ItemDataController::SetLayer(index);
    SetFlameOrder(IndexLayer);
}

void CandleController::OnPointerDown(const engine::PointerEvent& e) {
    ItemDataController::OnPointerDown(e);
    // A candle that cannot be dragged keeps its flame at its own layer.
    if (CheckDrag()) SetFlameOrder(DRAG_LAYER);
}

void CandleController::OnPointerUp(const engine::PointerEvent& e) {
    ItemDataController::OnPointerUp(e);
    // Brings the flame back down from DRAG_LAYER.
    SetFlameOrder(IndexLayer);
}

void CandleController::OnTriggerEnter2D(engine::Collider2D& other) {
    ItemDataController::OnTriggerEnter2D(other);
    if (other.NodePtr() && other.GetNode().CompareTag("Soap"))
        if (engine::ParticleSystem* flame = _effect.Get()) flame->Stop();
}

void CandleController::OnTriggerExit2D(engine::Collider2D& other) {
    ItemDataController::OnTriggerExit2D(other);
    if (other.NodePtr() && other.GetNode().CompareTag("Soap"))
        if (engine::ParticleSystem* flame = _effect.Get()) flame->Play();
}

bool CandleController::IsLit() const {
    const engine::ParticleSystem* flame = _effect.Get();
    // A candle without an effect counts as unlit.
    return flame && flame->IsEmitting();
}
