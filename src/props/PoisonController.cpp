/*
 * Shows a bottle's effect node while the bottle is pressed, and makes a cauldron bubble when the
 * bottle touches it.
 */
#include "props/PoisonController.h"

#include "engine/physics/Collider2D.h"
#include "props/LitController.h"
#include "room/GamesManager.h"

void PoisonController::OnPointerDown(const engine::PointerEvent&) {
    if (engine::Node* eff = _eff.Get()) eff->SetActive(true);
}

void PoisonController::OnPointerUp(const engine::PointerEvent&) {
    if (engine::Node* eff = _eff.Get()) eff->SetActive(false);
}

// Read from the effect node itself, so there is no second flag to keep in step; with no node it is
// false.
bool PoisonController::IsPouring() const {
    const engine::Node* eff = _eff.Get();
    return eff && eff->ActiveSelf();
}

void PoisonController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (const GamesManager* gm = GamesManager::IfExists(); gm && gm->IsLoading) return;
    if (!other.NodePtr() || !other.GetNode().CompareTag("Lit")) return;
    LitController* pot = other.GetNode().GetComponent<LitController>();
    // The touched collider may sit on a part below the cauldron's controller, so the parents are
    // searched too.
    if (!pot) pot = other.GetNode().GetComponentInParent<LitController>();
    if (pot) pot->DisplayBubble(true);
}

void PoisonController::DumpState(nlohmann::ordered_json& out) const { out["pouring"] = IsPouring(); }
