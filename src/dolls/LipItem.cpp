/*
 * Colours a doll's lips on contact while dragged, and carries IdLip and the holder fields between
 * template, saved record and item; the base class handles each contact first, so hand offers still
 * work.
 */
#include "dolls/LipItem.h"

#include "dolls/DollController.h"
#include "engine/physics/Collider2D.h"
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
    // With a prototype of another class the cast is null and the item restores from its own
    // current fields.
    const auto* source = dynamic_cast<const LipItem*>(&prototype);
    SetDataItemLip(source ? *source : *this);
}

void LipItem::OnTriggerEnter2D(engine::Collider2D& other) {
    ItemHoldable::OnTriggerEnter2D(other);
    if (!CheckDrag() || !other.NodePtr() || !other.GetNode().CompareTag("Lip")) return;
    DollController* doll = DollOf(other);
    if (doll && doll->TypeEmotion() != Configs::TYPE_EMOTION::SLEEP) doll->UpdateLip(IdLip);
}
