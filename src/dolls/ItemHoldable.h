#pragma once
#include "room/Item.h"

class DollController;
struct ItemData;

// Base of the objects a doll can hold. This part carries what a room save keeps of a held
// object (held or not, which hand, the holder's doll id) and puts it back into its
// holder's hand when a room loads. Offering to a hand while dragged, taking and dropping
// are the dolls work still to come.
class ItemHoldable : public engine::ComponentT<ItemHoldable, Item> {
public:
    bool IsHolding = false;
    bool IsRightHand = false;
    int IdDollHolder = -1;

    static constexpr float DROP_SECONDS = 0.5f;
    static constexpr float DROP_DISTANCE = 2.0f;

    DollController* CurrentDoll() const;

    // The doll lets `held` (this item) go: it falls 2 units into the room in 0.5 s and is
    // drawn at `layer` - 2; it belongs to no doll and no parent any more (IdParent -1, so a
    // reload does not put it back on the doll).
    void DropAccHand(Item& held, int layer);
    // Saved in the hand of `doll` but restored before it (its template comes first): goes
    // into that hand now. Nothing for another doll, an item not held or already placed.
    void RestoreIntoHandOf(DollController& doll);

    // The three holder fields into a record.
    void WriteHolderRecord(ItemData& record) const;
    // A held thing saves its holder; its kinds add their own members.
    void WriteKindRecord(ItemData& record) const override { WriteHolderRecord(record); }

    template <class B> static void Describe(B& c) {
        c.template Base<Item>()
            .Field("IsHolding", &ItemHoldable::IsHolding)
            .Field("IsRightHand", &ItemHoldable::IsRightHand)
            .Field("IdDollHolder", &ItemHoldable::IdDollHolder);
    }

protected:
    // Copies the holder fields and, when held, hands the item to its doll among the dolls
    // restored so far (a holder restored later leaves it free).
    void RestoreHolder(bool isHolding, bool isRightHand, int idDollHolder);

    engine::Ref<DollController> _currentDoll;
};
