#pragma once
#include <map>
#include <vector>

#include "dolls/dressup/CatalogSO.h"
#include "dolls/dressup/ItemModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// A sprite model dressed by slots: each catalogue item is shown by an ItemModel under the
// transform of its catalogue's slot, and an item whose Conflict names other catalogues
// hides what is worn in their slots while it is worn.
//
// Invariants: _slotCache holds at most one live model per slot, the one last given an
// item there; _conflictCache maps a slot to the active model that covers it and is
// recomputed after every change, so it never names a destroyed model.
class ModelController : public engine::ComponentT<ModelController> {
public:
    using SLOT_ID = CatalogSO::SLOT_ID;

    // Shows the item in its catalogue's slot (an item without pictures empties the slot);
    // the new item wins over one that covered its slot. Nothing for a null item.
    void UpdateItem(const ItemSOPtr& itemData);
    // The slot's model when it exists and is active, else null.
    ItemModel* GetActiveItemAtSlot(SLOT_ID slotId) const;
    // Hides every slot's model; they stay cached and nothing covers anything any more.
    void ClearAllSlot();

    void SetTemplateItem(ItemModel* model) { _templateItem = model; }
    void SetSlots(std::vector<engine::Ref<engine::Node>> slots) { _slots = std::move(slots); }

    template <class B> static void Describe(B& c) {
        c.Field("_templateItem", &ModelController::_templateItem).Field("_slots", &ModelController::_slots);
    }

private:
    // The slot's transform; a missing entry or one past the table falls back to slot 0
    // with the warning "!Model: Slot Not Found", and to this node when slot 0 is missing too.
    engine::Node* SlotTransform(SLOT_ID key) const;
    void DestroyModel(SLOT_ID key);
    void RecomputeConflicts();

    engine::Ref<ItemModel> _templateItem;
    std::vector<engine::Ref<engine::Node>> _slots;
    std::map<SLOT_ID, engine::Ref<ItemModel>> _slotCache;
    std::map<SLOT_ID, engine::Ref<ItemModel>> _conflictCache;
};
