#include "dolls/ItemEatable.h"

#include <algorithm>

#include "dolls/DollController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "room/GamesManager.h"
#include "room/ItemData.h"
#include "ui/AudioManager.h"

void ItemEatable::SetDataItemEat(const ItemEatable& item) {
    IsEated = item.IsEated;
    IdSPrite = item.IdSPrite;
    Step = item.Step;
    IdEat = item.IdEat;
    RestoreHolder(item.IsHolding, item.IsRightHand, item.IdDollHolder);
    AfterRestore();
}

void ItemEatable::SetDataItemEat(const ItemData& item) {
    IsEated = item.IsEatable;
    IdSPrite = item.IdSpriteFlour;
    Step = item.StepFlour;
    RestoreHolder(item.IsHolding, item.IsRightHand, item.IdDollHolder);
    AfterRestore();
}

void ItemEatable::AfterRestore() {
    ShowStep();
    // Eaten food stays eaten wherever it was eaten: from a hand, or straight off a table or
    // shelf (then it was never held, and its record says IsHolding false).
    if (IsEated) GetNode().SetActive(false);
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

int ItemEatable::BitesLeft() const {
    if (IsEated) return 0;
    return std::max(1, static_cast<int>(_stepSprites.size()) + 1 - Step);
}

void ItemEatable::DumpState(nlohmann::ordered_json& out) const {
    out["step"] = Step;
    out["bitesLeft"] = BitesLeft();
    out["eaten"] = IsEated;
}

void ItemEatable::ShowStep() {
    // A saved step outside the pictures shows the last one (or the whole food for 0 / less).
    if (_stepSprites.empty() || Step <= 0) return;
    const size_t i = std::min(static_cast<size_t>(Step), _stepSprites.size()) - 1;
    if (engine::SpriteRenderer* r = Renderer(); r && _stepSprites[i]) r->SetSprite(_stepSprites[i]);
}

bool ItemEatable::Bite(DollController& doll) {
    if (IsEated) return true;
    doll.SetAnimEat();
    if (BitesLeft() > 1) {
        ++Step;
        ShowStep();
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::EAT);
        return false;
    }
    SetEated(true, &doll);
    return true;
}

void ItemEatable::SetEated(bool isEated, DollController* doll) {
    if (!isEated) return;
    IsEated = true;
    // Eaten from a hand: the hand is free again (and shows it) and nothing holds the item.
    DollController* holder = _currentDoll.Get();
    if (holder && (holder->ItemHoldingRight() == this || holder->ItemHoldingLeft() == this)) {
        const bool right = holder->ItemHoldingRight() == this;
        holder->SetNoneHand(right);
        holder->UpdateAnimationIdle(right, NodePtr());
    }
    ClearHolder();
    _currentDoll = nullptr;
    if (IdParent != NO_ID) {
        if (GamesManager* gm = GamesManager::IfExists())
            if (Item* parent = gm->ItemById(IdParent)) {
                auto& list = parent->ListChild();
                list.erase(std::remove(list.begin(), list.end(), engine::Ref<Item>(this)), list.end());
            }
        IdParent = NO_ID;
    }
    HangUnderRoom();
    GetNode().SetActive(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::EAT);
    if (doll) doll->ShowBlinkEffect(1);
}

void ItemEatable::OnPointerUp(const engine::PointerEvent& e) {
    _bitBy = nullptr;
    ItemHoldable::OnPointerUp(e);
    // Bitten, some left, in no hand: it stays at the mouth, drawn in front of the doll that
    // bit it, where the next press finds it (the release layered it behind the doll).
    if (DollController* doll = _bitBy.Get(); doll && !IsHolding && !IsEated) SetIndexLayer(doll->IndexLayer + 1);
    _bitBy = nullptr;
}

void ItemEatable::CheckHoldItem() {
    // Where it was let go: a hand taking it moves it, the mouth it was let go at still eats.
    const engine::Rect box = SpriteBounds();
    ItemHoldable::CheckHoldItem();
    if (!CanBeHeld() || IsEated) return;
    auto* physics = engine::Physics2D::Current();
    if (!physics) return;
    for (engine::Collider2D* hit : physics->OverlapBoxAll(box.Center(), {box.Width(), box.Height()}, 0)) {
        if (!hit || !hit->NodePtr() || hit->IsDestroyPending() || !hit->GetNode().CompareTag("Lip")) continue;
        DollController* doll = DollOf(*hit);
        if (!doll || doll->TypeEmotion() == Configs::TYPE_EMOTION::SLEEP) continue;
        if (!Bite(*doll) && !IsHolding) _bitBy = doll;
        return;
    }
    if (!IsHolding) SetParentItem(Parent.Get());
}
