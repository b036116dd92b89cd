#include "dolls/ItemHoldable.h"

#include "dolls/DollController.h"
#include "room/GamesManager.h"
#include "room/ItemData.h"
#include "room/Room.h"
#include "engine/tween/NodeTweens.h"

void ItemHoldable::WriteHolderRecord(ItemData& record) const {
    record.IsHolding = IsHolding;
    record.IsRightHand = IsRightHand;
    record.IdDollHolder = IdDollHolder;
}

void ItemHoldable::RestoreHolder(bool isHolding, bool isRightHand, int idDollHolder) {
    IsHolding = isHolding;
    IsRightHand = isRightHand;
    IdDollHolder = idDollHolder;
    if (!IsHolding || IdDollHolder == -1) return;
    GetNode().SetLocalScale(engine::Vec3::One());
    GamesManager* gm = GamesManager::Exists() ? GamesManager::Instance() : nullptr;
    if (!gm) return;
    for (const auto& ref : gm->ListDolls) {
        auto* doll = dynamic_cast<DollController*>(ref.Get());
        if (!doll || doll->IdDoll() != IdDollHolder) continue;
        doll->HoldingItemWhenSpawn(*this, IsRightHand);
        _currentDoll = doll;
        IsDollHolding = true;
        return;
    }
}

DollController* ItemHoldable::CurrentDoll() const { return _currentDoll.Get(); }

void ItemHoldable::DropAccHand(Item& held, int layer) {
    GamesManager* gm = GamesManager::Exists() ? GamesManager::Instance() : nullptr;
    Room* room = gm ? gm->CurrentRoom.Get() : nullptr;
    if (room && room->NodePtr()) held.SetParentItem(&room->GetNode());
    if (held.NodePtr()) engine::tween::DOMoveY(held.NodePtr(), held.GetNode().Position().y - DROP_DISTANCE, DROP_SECONDS);
    IdDollHolder = -1;
    _currentDoll = nullptr;
    IsHolding = false;
    held.IsDollHolding = false;
    held.IdParent = NO_ID;
    held.SetIndexLayer(layer - 2);
}

void ItemHoldable::RestoreIntoHandOf(DollController& doll) {
    if (!IsHolding || IdDollHolder == -1 || IdDollHolder != doll.IdDoll() || _currentDoll || !NodePtr()) return;
    GetNode().SetLocalScale(engine::Vec3::One());
    doll.HoldingItemWhenSpawn(*this, IsRightHand);
    _currentDoll = &doll;
    IsDollHolding = true;
}
