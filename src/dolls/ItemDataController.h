#pragma once
#include "dolls/ItemHoldable.h"

struct ItemData;

// A holdable prop (most reacting props derive from it).
class ItemDataController : public engine::ComponentT<ItemDataController, ItemHoldable> {
public:

    // From the room's template prototype, and from a saved record.
    void SetDataHoldable(const ItemDataController& item);
    void SetDataHoldable(const ItemData& item);
    // What a room save keeps of it.
    void WriteRecord(ItemData& record) const;

    // The room's per-kind hooks.
    void CopyKindFromTemplate(const Item& prototype) override;
    void ReadKindRecord(const ItemData& record) override { SetDataHoldable(record); }
    void WriteKindRecord(ItemData& record) const override { WriteRecord(record); }

    template <class B> static void Describe(B& c) {
        c.template Base<ItemHoldable>();
    }
};
