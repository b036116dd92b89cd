/*
 * The water node's active flag doubles as the has-tea state, and a late pass each frame keeps the
 * water's sorting order one above the cup's, so a cup at 20 has tea at 21.
 */
#include "props/TeaCup.h"

#include "room/Item.h"

bool TeaCup::HasTea() const {
    const engine::SpriteRenderer* water = _water.Get();
    return water && water->NodePtr() && water->GetNode().ActiveSelf();
}

void TeaCup::SetActiveWater() {
    engine::SpriteRenderer* water = _water.Get();
    if (!water || !water->NodePtr()) return;
    water->GetNode().SetActive(true);
    // Must follow SetActive, as LateUpdate skips an empty cup; it sorts the tea without waiting
    // for the next pass.
    LateUpdate();
}

void TeaCup::LateUpdate() {
    // A compare per frame: the cup's layer changes on press, release and re-layering.
    engine::SpriteRenderer* water = _water.Get();
    const Item* cup = OwnItem();
    if (!water || !cup || !HasTea()) return;
    if (water->SortingOrder() != cup->IndexLayer + 1) water->SetSortingOrder(cup->IndexLayer + 1);
}
