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

    template <class B> static void Describe(B& c) {
        c.template Base<ItemHoldable>();
    }
};
