#pragma once
#include "engine/render/ParticleSystem.h"
#include "props/FoodDispenser.h"

// The ice-cream machine: pressed while it is not already running, it shakes in a snow of
// sparkles and hands out an ice cream at its tray, as long as fewer than five are out.
class IcreamController : public engine::ComponentT<IcreamController, FoodDispenser> {
public:
    static constexpr int ICE_CREAM_LAYER = 124;

    void OnPointerDown(const engine::PointerEvent& e) override;
    // The machine animation's event that hands out an ice cream.
    void InstancetiateIceCream() { (void)Dispense(); }
    void SetCenter(engine::Node* at) { _center = at; }

    template <class B> static void Describe(B& c) {
        c.template Base<FoodDispenser>()
            .Field("_center", &IcreamController::_center)
            .Field("_snow", &IcreamController::_snow)
            .Field("_blink", &IcreamController::_blink)
            .Method("InitData", &IcreamController::InitData)
            .Method("InstancetiateIceCream", &IcreamController::InstancetiateIceCream)
            .Method("DisableAnimator", &IcreamController::DisableAnimator);
    }

protected:
    bool Takes(const DispensedFood& food) const override;
    const FoodStock& Stock() const override { return FoodStock::IceCream(); }
    void Present(DispensedFood& food) override;

private:
    engine::Ref<engine::Node> _center;
    engine::Ref<engine::ParticleSystem> _snow;
    engine::Ref<engine::ParticleSystem> _blink;
};
