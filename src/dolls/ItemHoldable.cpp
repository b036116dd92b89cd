#include "dolls/ItemHoldable.h"

#include "dolls/DollController.h"
#include "room/GamesManager.h"
#include "room/ItemData.h"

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
