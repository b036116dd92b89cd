/*
 * Hands out candies: a press starts the jar's animation, its event calls InstancetiateCandy, and
 * Present gives the candy a picture, layer and place.
 */
#include "props/CandyBottleController.h"

#include "props/CandyController.h"

bool CandyBottleController::Takes(const DispensedFood& food) const {
    return dynamic_cast<const CandyController*>(&food) != nullptr;
}

void CandyBottleController::OnPointerDown(const engine::PointerEvent& e) {
    FoodDispenser::OnPointerDown(e);
    // The pop depends on StartAnimator's result, so a press it refuses makes no pop.
    if (StartAnimator(true)) PlaySound(Configs::SOUND_TYPE::POP);
}

void CandyBottleController::Present(DispensedFood& food) {
    if (auto* candy = dynamic_cast<CandyController*>(&food)) candy->RandomSprite();
    food.SetIndexLayer(CANDY_LAYER);
    MoveTo(food, _center.Get());
    if (engine::ParticleSystem* blink = _blink.Get()) blink->Play();
    PlaySound(Configs::SOUND_TYPE::BLINK);
}
