#pragma once

class Item;

// A behaviour beside a receiving item (on the receiver's node) that reacts to what is
// released into it: the seesaw tips under a snowman, the basket draws what falls into it
// behind its front. The item base reaches these companions through this interface only,
// so room code never names a prop. Both reactions default to nothing.
class ItemReceiverCompanion {
public:
    virtual ~ItemReceiverCompanion() = default;
    // A "Snowman" was set down on this companion's "Seesaw" node; `isLeft` when it landed
    // left of the centre (that side goes down).
    virtual void OnSnowmanLanded(bool isLeft) { (void)isLeft; }
    // `item` was released over this companion's "Basket" node. It has already chosen its
    // parent: only an item whose IdParent is the receiver's own item fell in.
    virtual void OnItemReleasedInto(Item& item) { (void)item; }
};
