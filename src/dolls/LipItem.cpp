#include "dolls/LipItem.h"

#include "room/ItemData.h"

void LipItem::SetDataItemLip(const LipItem& item) {
    IdLip = item.IdLip;
    RestoreHolder(item.IsHolding, item.IsRightHand, item.IdDollHolder);
}

void LipItem::SetDataItemLip(const ItemData& item) {
    IdLip = item.IdLipTick;
    RestoreHolder(item.IsHolding, item.IsRightHand, item.IdDollHolder);
}

void LipItem::WriteRecord(ItemData& record) const {
    WriteHolderRecord(record);
    record.IdLipTick = IdLip;
}

void LipItem::CopyKindFromTemplate(const Item& prototype) {
    const auto* source = dynamic_cast<const LipItem*>(&prototype);
    SetDataItemLip(source ? *source : *this);
}
