/*
 * Starts the machine on a press and places the ice cream it hands out; snow and sound follow only
 * when StartAnimator accepts the press.
 */
#include "props/IcreamController.h"

#include "props/ItemIceCream.h"

bool IcreamController::Takes(const DispensedFood& food) const {
    // The cast also accepts classes derived from ItemIceCream; other food gives null.
    return dynamic_cast<const ItemIceCream*>(&food) != nullptr;
}

void IcreamController::OnPointerDown(const engine::PointerEvent& e) {
    FoodDispenser::OnPointerDown(e);
    if (!StartAnimator(true)) return;
    if (engine::ParticleSystem* snow = _snow.Get()) snow->Play();
    PlaySound(Configs::SOUND_TYPE::MACHINE_ICE);
}

void IcreamController::Present(DispensedFood& food) {
    food.SetIndexLayer(ICE_CREAM_LAYER);
    MoveTo(food, _center.Get());
    if (engine::ParticleSystem* blink = _blink.Get()) blink->Play();
}
