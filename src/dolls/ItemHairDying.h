#pragma once
#include "dolls/ItemHoldable.h"

struct ItemData;

// A hair dye: dragged over a doll's hair ("Hair") it gives the hair its colour 0 to 3 and
// reports "Dye_use"; over the cat ("Cat") it dyes the cat's fur. A sleeping doll is left
// alone.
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

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    template <class B> static void Describe(B& c) {
        c.template Base<ItemHoldable>()
            .Field("IdHairDrying", &ItemHairDying::IdHairDrying);
    }
};
