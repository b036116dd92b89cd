#pragma once
#include "engine/render/SpriteRenderer.h"
#include "props/PropController.h"

// The hatching egg (the shell's lower half, the pet peeping out, the upper half): whenever
// it shows it is drawn at the egg item's layer, the pet inside the lower shell, the upper shell in front.
class AnimBroke : public engine::ComponentT<AnimBroke, PropController> {
public:
    void OnEnable() override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_up", &AnimBroke::_up)
            .Field("_pet", &AnimBroke::_pet)
            .Field("_down", &AnimBroke::_down);
    }

private:
    engine::Ref<engine::SpriteRenderer> _up, _pet, _down;
};
