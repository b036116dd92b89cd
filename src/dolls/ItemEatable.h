#pragma once
#include <vector>

#include "dolls/ItemHoldable.h"
#include "engine/render/Sprite.h"
#include "room/ItemStateCompanion.h"

struct ItemData;

// Food. Let go at a doll's mouth ("Lip") it is eaten: with bitten pictures (_stepSprites)
// one bite per release, Step counting the bites and the picture showing what is left, the
// bite after the last picture eats it up; without them it goes in one bite. Eaten food is
// hidden (IsEated) and frees the hand that held it.
//
// IdSPrite and Step also carry the picture and progress of food that is made (the food
// makers' own classes); food that was eaten is hidden when restored, held or not. The room
// dump shows its "step", "bitesLeft" and "eaten".
class ItemEatable : public engine::ComponentT<ItemEatable, ItemHoldable>, public ItemStateCompanion {
public:
    int IdSPrite = -1;
    int Step = 0;
    bool IsEated = false;
    int IdEat = 0;

    // From the room's template prototype, and from a saved record.
    void SetDataItemEat(const ItemEatable& item);
    void SetDataItemEat(const ItemData& item);
    // What a room save keeps of it.
    void WriteRecord(ItemData& record) const;

    // The room's per-kind hooks.
    void CopyKindFromTemplate(const Item& prototype) override;
    void ReadKindRecord(const ItemData& record) override { SetDataItemEat(record); }
    void WriteKindRecord(ItemData& record) const override { WriteRecord(record); }

    void OnPointerUp(const engine::PointerEvent& e) override;
    void CheckHoldItem() override;
    // true: eaten up (hidden, EAT sound, the doll sparkles; the holding hand is freed).
    virtual void SetEated(bool isEated, DollController* doll);
    // One bite by `doll`; true when that bite ate it up.
    bool Bite(DollController& doll);
    int BitesLeft() const;
    void DumpState(nlohmann::ordered_json& out) const override;
    void SetStepSprites(std::vector<engine::SpritePtr> sprites) { _stepSprites = std::move(sprites); }

    template <class B> static void Describe(B& c) {
        c.template Base<ItemHoldable>()
            .Field("IdSPrite", &ItemEatable::IdSPrite)
            .Field("Step", &ItemEatable::Step)
            .Field("IsEated", &ItemEatable::IsEated)
            .Field("IdEat", &ItemEatable::IdEat)
            .Field("_stepSprites", &ItemEatable::_stepSprites);
    }

private:
    void ShowStep();
    void AfterRestore();

    std::vector<engine::SpritePtr> _stepSprites;  // the food after bite 1, 2, ...
    // During one release only: the doll that took a bite when no hand took the food.
    engine::Ref<DollController> _bitBy;
};
