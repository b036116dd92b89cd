#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class Item;

// The basket's companion on the basket item's node: items dropped into it are drawn
// behind the basket's front.
class BasketController : public engine::ComponentT<BasketController> {
public:
    // The basket's own item (on the same node), or null.
    Item* OwnItem() const;
    // The dropped item's layer becomes the basket item's layer - 2, or 2 when that would be negative.
    void UpdateLayerForChild(Item& item);
};
