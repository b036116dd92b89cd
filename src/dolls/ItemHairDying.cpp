/*
 * Paints a doll's hair or the cat's fur on contact while dragged, and copies the colour number and
 * holder fields between template, saved record and item. The colour is set first, then
 * RestoreHolder may put the item back into a doll's hand. Contacts go to the base class first, so
 * the hand offer is still made.
 */
#include "dolls/ItemHairDying.h"

#include <string>

#include "dolls/DollController.h"
#include "engine/content/Registry.h"
#include "engine/physics/Collider2D.h"
#include "room/ItemData.h"
#include "sdk/SDKManager.h"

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
    // A prototype of another class gives null here; the item then reapplies its own values, which
    // still runs RestoreHolder.
    const auto* source = dynamic_cast<const ItemHairDying*>(&prototype);
    SetDataDying(source ? *source : *this);
}

void ItemHairDying::OnTriggerEnter2D(engine::Collider2D& other) {
    ItemHoldable::OnTriggerEnter2D(other);
    if (!CheckDrag() || !other.NodePtr()) return;
    engine::Node& n = other.GetNode();
    if (n.CompareTag("Hair")) {
        DollController* doll = DollOf(other);
        if (!doll || doll->TypeEmotion() == Configs::TYPE_EMOTION::SLEEP) return;
        doll->UpdateHairColor(IdHairDrying);
        PellimarSDK::SDKManager::AddTrackingEvent("Dye_use");
    } else if (n.CompareTag("Cat")) {
        // The cat's own class takes the colour by its registered method.
        engine::Registry::InvokeOnNode(n, "UpdateHairColor", std::to_string(IdHairDrying));
    }
}
