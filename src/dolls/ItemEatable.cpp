#include "dolls/ItemEatable.h"

#include "room/ItemData.h"

void ItemEatable::SetDataItemEat(const ItemEatable& item) {
    IsEated = item.IsEated;
    IdSPrite = item.IdSPrite;
    Step = item.Step;
    IdEat = item.IdEat;
    RestoreHolder(item.IsHolding, item.IsRightHand, item.IdDollHolder);
    if (IsHolding && IsEated) GetNode().SetActive(false);
}

void ItemEatable::SetDataItemEat(const ItemData& item) {
    IsEated = item.IsEatable;
    IdSPrite = item.IdSpriteFlour;
    Step = item.StepFlour;
    RestoreHolder(item.IsHolding, item.IsRightHand, item.IdDollHolder);
    if (IsHolding && IsEated) GetNode().SetActive(false);
}

void ItemEatable::WriteRecord(ItemData& record) const {
    record.IdSpriteFlour = IdSPrite;
    record.StepFlour = Step;
    record.IsEatable = IsEated;
    WriteHolderRecord(record);
}

void ItemEatable::CopyKindFromTemplate(const Item& prototype) {
    const auto* source = dynamic_cast<const ItemEatable*>(&prototype);
    SetDataItemEat(source ? *source : *this);
}
