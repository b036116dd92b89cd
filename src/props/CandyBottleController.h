#pragma once
#include "engine/render/ParticleSystem.h"
#include "props/FoodDispenser.h"

// The candy jar: pressed while it is not already running, it pops out a candy of a random
// colour at its foot, as long as fewer than five are out.
class CandyBottleController : public engine::ComponentT<CandyBottleController, FoodDispenser> {
public:
    static constexpr int CANDY_LAYER = 31;

    void OnPointerDown(const engine::PointerEvent& e) override;
    // The jar animation's event that hands out a candy.
    void InstancetiateCandy() { (void)Dispense(); }
    void SetCenter(engine::Node* at) { _center = at; }

    template <class B> static void Describe(B& c) {
        c.template Base<FoodDispenser>()
            .Field("_center", &CandyBottleController::_center)
            .Field("_blink", &CandyBottleController::_blink)
            .Method("InstancetiateCandy", &CandyBottleController::InstancetiateCandy)
            .Method("DisableAnimator", &CandyBottleController::DisableAnimator);
    }

protected:
    bool Takes(const DispensedFood& food) const override;
    const FoodStock& Stock() const override { return FoodStock::Candy(); }
    void Present(DispensedFood& food) override;

private:
    engine::Ref<engine::Node> _center;
    engine::Ref<engine::ParticleSystem> _blink;
};
