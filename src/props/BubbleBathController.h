#pragma once
#include "engine/render/ParticleSystem.h"
#include "room/Item.h"

// The bubble bath bottle: dragged into a tub (tagged "Basket") it bubbles and pours, and
// that tub alone foams.
class BubbleBathController : public engine::ComponentT<BubbleBathController, Item> {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void SetEffect(engine::ParticleSystem* eff) { _eff = eff; }

    template <class B> static void Describe(B& c) {
        c.template Base<Item>().Field("_eff", &BubbleBathController::_eff);
    }

private:
    engine::Ref<engine::ParticleSystem> _eff;
};
