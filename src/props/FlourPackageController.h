#pragma once
#include "props/FoodDispenser.h"

// The flour bag: pressed, it shakes (its animator) and hands out a piece of raw dough at its
// spout, on the table or shelf it stands on, as long as fewer than five pieces are out.
class FlourPackageController : public engine::ComponentT<FlourPackageController, FoodDispenser> {
public:
    static constexpr int DOUGH_LAYER = 141;

    void OnPointerDown(const engine::PointerEvent& e) override;
    // The animation event that hands out dough (named so in the bag's animation).
    void InstancetiateIceCream() { (void)Dispense(); }
    void SetOriginPos(engine::Node* at) { _originPos = at; }

    template <class B> static void Describe(B& c) {
        c.template Base<FoodDispenser>()
            .Field("_originPos", &FlourPackageController::_originPos)
            .Method("InitData", &FlourPackageController::InitData)
            .Method("InstancetiateIceCream", &FlourPackageController::InstancetiateIceCream)
            .Method("DisableAnimator", &FlourPackageController::DisableAnimator);
    }

protected:
    bool Takes(const DispensedFood& food) const override;
    const FoodStock& Stock() const override { return FoodStock::Flour(); }
    // The bag shows the dough of the slots that are out and hides the rest.
    void Restore() override;
    void Present(DispensedFood& food) override;

private:
    // The item the bag stands on (its node's nearest item above it), or null.
    Item* Holder() const;

    engine::Ref<engine::Node> _originPos;
};
