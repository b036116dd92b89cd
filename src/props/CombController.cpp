/*
 * Gives a doll the comb's style when the comb, while dragged, enters a collider tagged "Hair"
 * whose doll is not blocked.
 */
#include "props/CombController.h"

#include "dolls/DollController.h"
#include "engine/physics/Collider2D.h"

void CombController::CopyKindFromTemplate(const Item& prototype) {
    ItemDataController::CopyKindFromTemplate(prototype);
    // A prototype that is not a comb leaves IdHairComb unchanged.
    if (const auto* source = dynamic_cast<const CombController*>(&prototype)) IdHairComb = source->IdHairComb;
}

void CombController::OnTriggerEnter2D(engine::Collider2D& other) {
    ItemDataController::OnTriggerEnter2D(other);
    if (!CheckDrag() || !other.NodePtr() || !other.GetNode().CompareTag("Hair")) return;
    DollController* doll = DollOf(other);
    if (doll && !doll->IsBlock) doll->SetIdHair(IdHairComb);
}
