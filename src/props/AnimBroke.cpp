/*
 * Restacks the three sprites upward from the owning item's layer at every enable.
 */
#include "props/AnimBroke.h"

void AnimBroke::OnEnable() {
    PropController::OnEnable();
    const Item* item = OwnItem();
    if (!item) return;
    int order = item->IndexLayer;
    // With IndexLayer 5 the pet gets 5, the lower shell 6 and the upper 7; an unset part uses up
    // no number.
    for (const auto& part : {_pet, _down, _up})
        if (engine::SpriteRenderer* r = part.Get()) r->SetSortingOrder(order++);
}
