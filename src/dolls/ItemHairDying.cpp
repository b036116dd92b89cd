#include "dolls/ItemHairDying.h"

#include "room/ItemData.h"

void ItemHairDying::SetDataDying(const ItemHairDying& item) {
    IdHairDrying = item.IdHairDrying;
    RestoreHolder(item.IsHolding, item.IsRightHand, item.IdDollHolder);
}

void ItemHairDying::SetDataDying(const ItemData& item) {
    IdHairDrying = item.IdDying;
    RestoreHolder(item.IsHolding, item.IsRightHand, item.IdDollHolder);
}

void ItemHairDying::WriteRecord(ItemData& record) const {
    WriteHolderRecord(record);
    record.IdDying = IdHairDrying;
}

void ItemHairDying::CopyKindFromTemplate(const Item& prototype) {
    const auto* source = dynamic_cast<const ItemHairDying*>(&prototype);
    SetDataDying(source ? *source : *this);
}
