/*
 * Carries a prop's holder data between template, save record and live item, with both
 * SetDataHoldable overloads ending in RestoreHolder.
 */
#include "dolls/ItemDataController.h"

#include "room/ItemData.h"

void ItemDataController::SetDataHoldable(const ItemDataController& item) {
    RestoreHolder(item.IsHolding, item.IsRightHand, item.IdDollHolder);
}

void ItemDataController::SetDataHoldable(const ItemData& item) {
    RestoreHolder(item.IsHolding, item.IsRightHand, item.IdDollHolder);
}

void ItemDataController::WriteRecord(ItemData& record) const { WriteHolderRecord(record); }

void ItemDataController::CopyKindFromTemplate(const Item& prototype) {
    // Null for a prototype of another kind; the item then re-applies its own holder values.
    const auto* source = dynamic_cast<const ItemDataController*>(&prototype);
    SetDataHoldable(source ? *source : *this);
}
