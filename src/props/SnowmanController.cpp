#include "props/SnowmanController.h"

#include "engine/physics/Collider2D.h"
#include "props/SeesawController.h"
#include "room/GamesManager.h"

void SnowmanController::OnPointerDown(const engine::PointerEvent&) {
    if (Item* item = OwnItem()) item->GetNode().SetRotation(0);
}

void SnowmanController::OnPointerUp(const engine::PointerEvent&) {
    // The item's release (first on the node) has seated it on a seesaw or elsewhere by now.
    GamesManager* gm = GamesManager::IfExists();
    if (!gm) return;
    for (const auto& ref : gm->ListItem)
        if (Item* item = ref.Get(); item && item->NodePtr())
            if (auto* seesaw = item->GetNode().GetComponent<SeesawController>()) seesaw->BalanceSeesaw();
}

void SnowmanController::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.NodePtr() || !other.GetNode().CompareTag("Seesaw")) return;
    // The item's own exit handler (it comes first on the node) has already taken the snowman
    // off the seesaw's children when it was dragged away, so the balance counts the others.
    for (engine::Node* n = other.NodePtr(); n; n = n->Parent()) {
        if (auto* seesaw = n->GetComponent<SeesawController>()) {
            seesaw->BalanceSeesaw();
            return;
        }
        if (n->GetComponent<Item>()) return;
    }
}
