/*
 * Turns a chosen item into a visible model, reusing the slot's cached model or copying the
 * template under the slot's node. UpdateItem settles the slot's own model first, then
 * RecomputeConflicts rebuilds the covering map from scratch and sets each cached model's
 * visibility from it. A model leaves through DestroyModel, which clears it from both caches before
 * its node goes.
 */
#include "dolls/dressup/ModelController.h"

#include <spdlog/spdlog.h>

#include "engine/content/Instantiate.h"
#include "engine/scene/World.h"

void ModelController::UpdateItem(const ItemSOPtr& itemData) {
    if (!itemData || !itemData->Catalog()) return;
    const SLOT_ID key = itemData->Catalog()->SlotID();
    if (itemData->MainTexture().empty()) {
        if (_slotCache.count(key)) {
            DestroyModel(key);
            RecomputeConflicts();
        }
        return;
    }
    ItemModel* model = nullptr;
    if (auto it = _slotCache.find(key); it != _slotCache.end() && it->second) {
        model = it->second.Get();
        // Activated before the recompute, which ignores inactive models: a model that was covered
        // until now could not cover other slots otherwise.
        model->GetNode().SetActive(true);
        model->SetInfoItem(itemData, false);
    } else {
        if (!_templateItem) {
            spdlog::error("!Model: no item template; {} is not shown", itemData->Name());
            return;
        }
        engine::Node* copy = engine::Instantiate(_templateItem->GetNode(), SlotTransform(key));
        model = copy ? copy->GetComponent<ItemModel>() : nullptr;
        if (!model) {
            spdlog::error("!Model: the item template has no ItemModel; {} is not shown", itemData->Name());
            if (copy) engine::World::Get().DestroyImmediate(copy);
            return;
        }
        copy->SetActive(true);
        model->SetInfoItem(itemData, false);
        _slotCache[key] = model;
    }
    // The newly chosen item wins over the one covering its slot, unless that is itself
    // (an item naming its own catalogue as a conflict).
    if (auto it = _conflictCache.find(key); it != _conflictCache.end()) {
        // If a worn hat covers the hair slot and new hair is chosen, the hat's model is destroyed
        // rather than hidden, so the recompute below cannot let it cover the hair again.
        ItemModel* cover = it->second.Get();
        if (cover && cover != model) {
            for (auto& [slot, cached] : _slotCache)
                if (cached.Get() == cover) {
                    DestroyModel(slot);
                    // DestroyModel has erased the entry this loop stands on, so the loop must not
                    // advance.
                    break;
                }
        }
    }
    RecomputeConflicts();
}

ItemModel* ModelController::GetActiveItemAtSlot(SLOT_ID slotId) const {
    auto it = _slotCache.find(slotId);
    if (it == _slotCache.end()) return nullptr;
    ItemModel* model = it->second.Get();
    return model && model->GetNode().ActiveSelf() ? model : nullptr;
}

void ModelController::ClearAllSlot() {
    for (auto& [slot, model] : _slotCache)
        if (model) model->GetNode().SetActive(false);
    _conflictCache.clear();
}

engine::Node* ModelController::SlotTransform(SLOT_ID key) const {
    const auto index = static_cast<size_t>(key);
    if (index < _slots.size() && _slots[index]) return _slots[index].Get();
    spdlog::warn("!Model: Slot Not Found {}", static_cast<int>(key));
    if (!_slots.empty() && _slots[0]) return _slots[0].Get();
    return &GetNode();
}

void ModelController::DestroyModel(SLOT_ID key) {
    auto it = _slotCache.find(key);
    if (it == _slotCache.end()) return;
    // A copy of the reference, because erasing the entry destroys the one in the map and it is
    // still needed to find the conflicts and the node.
    engine::Ref<ItemModel> doomed = it->second;
    _slotCache.erase(it);
    for (auto c = _conflictCache.begin(); c != _conflictCache.end();)
        c = c->second == doomed ? _conflictCache.erase(c) : std::next(c);
    if (ItemModel* model = doomed.Get()) engine::World::Get().DestroyImmediate(&model->GetNode());
}

void ModelController::RecomputeConflicts() {
    _conflictCache.clear();
    std::vector<std::pair<SLOT_ID, engine::Ref<ItemModel>>> snapshot(_slotCache.begin(), _slotCache.end());
    for (auto& [slot, ref] : snapshot) {
        ItemModel* model = ref.Get();
        if (!model || !model->GetNode().ActiveSelf() || !model->ItemData()) continue;
        for (const CatalogSOPtr& covered : model->ItemData()->Conflict()) {
            if (!covered || covered->SlotID() == slot) continue;  // never hides itself
            // When two items cover the same slot, the one from the lower slot id is kept.
            _conflictCache.try_emplace(covered->SlotID(), model);
        }
    }
    for (auto& [slot, ref] : snapshot)
        if (ItemModel* model = ref.Get()) model->GetNode().SetActive(!_conflictCache.count(slot));
}
