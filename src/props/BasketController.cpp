/*
 * Puts an item released into the basket on a layer derived from the basket's own, provided the
 * item's parent id already names the basket.
 */
#include "props/BasketController.h"

#include "props/PropController.h"
#include "room/Item.h"

Item* BasketController::OwnItem() const {
    if (Item* item = _item.Get()) return item;
    return PropController::ItemAbove(NodePtr());
}

void BasketController::UpdateLayerForChild(Item& item) {
    Item* own = OwnItem();
    if (!own) return;
    const int layer = own->IndexLayer - 2;
    // A basket on layer 5 gives 3 and one on 2 gives 0; on 1 the result would be -1, so 2 is used.
    item.SetIndexLayer(layer < 0 ? 2 : layer);
}

void BasketController::OnItemReleasedInto(Item& item) {
    Item* own = OwnItem();
    if (own && own->Id() == item.IdParent) UpdateLayerForChild(item);
}
