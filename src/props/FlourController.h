#pragma once
#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/render/Sprite.h"
#include "props/DispensedFood.h"

// A piece of dough from the flour bag that the kitchen tools turn into a decorated cookie,
// one step at a time (Step):
//   0 raw --rolling pin--> 1 rolled --mould--> 2 moulded --fire--> 3 baked
//     --cream--> 4 creamed --rainbow sprinkles--> 5 sprinkled
// A mould on rolled or moulded dough gives it the mould's shape (IdSPrite 1..3; -1 = none
// yet); a tool at any other step changes nothing. From step 2 on the pictures are those of
// the shape. Baked or later, let go at a doll's mouth it is eaten and goes back into the bag
// as raw dough; before baking the mouth leaves it alone. It never goes into a hand.
//
// Step and IdSPrite are saved with the room; a saved step outside 0..5 reads as the nearest.
class FlourController : public engine::ComponentT<FlourController, DispensedFood> {
public:
    static constexpr int RAW = 0, ROLLED = 1, MOULDED = 2, BAKED = 3, CREAMED = 4, SPRINKLED = 5;
    static constexpr int SPRITES_PER_SHAPE = 6;
    static constexpr float BLINK_SECONDS = 1.0f;
    static constexpr const char* COOKING_EVENT = "Cookie_cooking";

    FlourController() : ComponentT(FoodStock::Flour()) {}

    int Slot() const override { return _idFlour; }
    void SetSlot(int slot) { _idFlour = slot; }
    int Shape() const { return _spriteTemp; }

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // Let go: eaten at a doll's mouth from step 3 on, else back where it was.
    void CheckHoldItem() override;
    // Only from step 3 on: eaten, back to raw dough in the bag.
    void SetEated(bool isEated, DollController* doll) override;
    void InitData() {}

    void UpdateRolling();
    void UpdateCakeMold(int id);
    void UpdateToFire();
    void UpdateCream();
    void UpdateRainBowCream();
    // Chooses the shape's pictures: 1 or -1 the first set, 2 the second, 3 the third; any
    // other id keeps the current set (IdSPrite still takes the id).
    void UpdateSpriteCake(int id);
    // Shows the picture of the current step.
    void SetSprite();
    void ShowBlinkEffect();

    void ReadKindRecord(const ItemData& record) override;
    void DumpState(nlohmann::ordered_json& out) const override;

    void SetSpriteLists(std::vector<engine::SpritePtr> shape1, std::vector<engine::SpritePtr> shape2,
                        std::vector<engine::SpritePtr> shape3) {
        _listSpriteFlour1 = std::move(shape1);
        _listSpriteFlour2 = std::move(shape2);
        _listSpriteFlour3 = std::move(shape3);
    }

    template <class B> static void Describe(B& c) {
        c.template Base<DispensedFood>()
            .Field("_listSpriteFlour1", &FlourController::_listSpriteFlour1)
            .Field("_listSpriteFlour2", &FlourController::_listSpriteFlour2)
            .Field("_listSpriteFlour3", &FlourController::_listSpriteFlour3)
            .Field("_idFlour", &FlourController::_idFlour)
            .Field("_blinkEff", &FlourController::_blinkEff);
    }

private:
    const std::vector<engine::SpritePtr>& ShapeSprites(int shape) const;
    // One tool step: from `from` to `from + 1` with its picture and sound; false (nothing
    // changes) at any other step.
    bool Advance(int from, Configs::SOUND_TYPE sound);

    std::vector<engine::SpritePtr> _listSpriteFlour1, _listSpriteFlour2, _listSpriteFlour3;
    int _spriteTemp = 1;  // which of the three lists is the current shape's (1..3)
    int _idFlour = 0;
    engine::TemplateRef _blinkEff{"Prefabs/Effects/Blink"};
};
