#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "room/ItemReceiverCompanion.h"

class Item;

// The basket's companion: items dropped into the basket item are drawn behind its front.
// It may sit on the basket item's node or on a part of it (the opening); `_item` names the
// basket item, and an unset `_item` means the item on the controller's node or above it.
// A bath tub is a basket too: a doll put in the bath sits behind the tub's front.
class BasketController : public engine::ComponentT<BasketController>, public ItemReceiverCompanion {
public:
    // An item released over the basket whose parent is the basket item is drawn behind its front.
    void OnItemReleasedInto(Item& item) override;
    // The basket item (`_item`, else the nearest item at or above this node), or null.
    Item* OwnItem() const;
    // The dropped item's layer becomes the basket item's layer - 2, or 2 when that would be negative.
    void UpdateLayerForChild(Item& item);
    void SetItem(Item* item) { _item = item; }

    template <class B> static void Describe(B& c) { c.Field("_item", &BasketController::_item); }

private:
    engine::Ref<Item> _item;
};
