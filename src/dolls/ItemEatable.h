#pragma once
#include "dolls/ItemHoldable.h"

struct ItemData;

// Food: its picture and progress step (the food props give them meaning) and whether it was eaten.
// A held food that has been eaten is hidden when restored.
class ItemEatable : public engine::ComponentT<ItemEatable, ItemHoldable> {
public:
    int IdSPrite = -1;
    int Step = 0;
    bool IsEated = false;
    int IdEat = 0;
    // From the room's template prototype, and from a saved record.
    void SetDataItemEat(const ItemEatable& item);
    void SetDataItemEat(const ItemData& item);
    // What a room save keeps of it.
    void WriteRecord(ItemData& record) const;

    // The room's per-kind hooks.
    void CopyKindFromTemplate(const Item& prototype) override;
    void ReadKindRecord(const ItemData& record) override { SetDataItemEat(record); }
    void WriteKindRecord(ItemData& record) const override { WriteRecord(record); }

    template <class B> static void Describe(B& c) {
        c.template Base<ItemHoldable>()
            .Field("IdSPrite", &ItemEatable::IdSPrite)
            .Field("Step", &ItemEatable::Step)
            .Field("IsEated", &ItemEatable::IsEated)
            .Field("IdEat", &ItemEatable::IdEat);
    }
};
