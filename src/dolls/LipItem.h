#pragma once
#include "dolls/ItemHoldable.h"

struct ItemData;

// A lipstick: dragged across a doll's mouth ("Lip") it gives the lips its colour IdLip
// (a sleeping doll is left alone).
class LipItem : public engine::ComponentT<LipItem, ItemHoldable> {
public:
    int IdLip = 0;
    // From the room's template prototype, and from a saved record.
    void SetDataItemLip(const LipItem& item);
    void SetDataItemLip(const ItemData& item);
    // What a room save keeps of it.
    void WriteRecord(ItemData& record) const;

    // The room's per-kind hooks.
    void CopyKindFromTemplate(const Item& prototype) override;
    void ReadKindRecord(const ItemData& record) override { SetDataItemLip(record); }
    void WriteKindRecord(ItemData& record) const override { WriteRecord(record); }

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    template <class B> static void Describe(B& c) {
        c.template Base<ItemHoldable>()
            .Field("IdLip", &LipItem::IdLip);
    }
};
