#pragma once
#include "dolls/ItemDataController.h"
#include "engine/render/ParticleSystem.h"

// A bottle a doll can hold that plays its effect when, dragged, it touches a collider of
// its kind's tag (shampoo on hair, perfume on a doll). Without a tag it only is held.
class ItemEffectHoldable : public engine::ComponentT<ItemEffectHoldable, ItemDataController> {
public:
    // The tag of what the effect plays on ("" = none).
    virtual const char* EffectTag() const { return ""; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    engine::ParticleSystem* Effect() const { return _eff.Get(); }
    void SetEffect(engine::ParticleSystem* eff) { _eff = eff; }

    template <class B> static void Describe(B& c) {
        c.template Base<ItemDataController>().Field("_eff", &ItemEffectHoldable::_eff);
    }

private:
    engine::Ref<engine::ParticleSystem> _eff;
};
