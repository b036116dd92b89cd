#pragma once
#include "dolls/ItemHoldable.h"

struct ItemData;

// A hair dye: gives a doll's hair its colour 0 to 3 (the contact behaviour comes with the dolls work).
class ItemHairDying : public engine::ComponentT<ItemHairDying, ItemHoldable> {
public:
    int IdHairDrying = 0;
    // From the room's template prototype, and from a saved record.
    void SetDataDying(const ItemHairDying& item);
    void SetDataDying(const ItemData& item);
    // What a room save keeps of it.
    void WriteRecord(ItemData& record) const;

    // The room's per-kind hooks.
    void CopyKindFromTemplate(const Item& prototype) override;
    void ReadKindRecord(const ItemData& record) override { SetDataDying(record); }
    void WriteKindRecord(ItemData& record) const override { WriteRecord(record); }

    template <class B> static void Describe(B& c) {
        c.template Base<ItemHoldable>()
            .Field("IdHairDrying", &ItemHairDying::IdHairDrying);
    }
};
