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

    DollController* CurrentDoll() const;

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
