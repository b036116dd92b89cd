#pragma once
#include "engine/render/Animator.h"
#include "props/PropController.h"

// The carousel: its animator turns while a horse on it is ridden.
class GoRoundManager : public engine::ComponentT<GoRoundManager, PropController> {
public:
    void SetActiveAnim(bool isActive);
    bool IsTurning() const;
    void DumpState(nlohmann::ordered_json& out) const override { out["turning"] = IsTurning(); }
    void SetAnimator(engine::Animator* anim) { _anim = anim; }
    // The first carousel of the open scene, or null.
    static GoRoundManager* First();

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>().Field("_anim", &GoRoundManager::_anim);
    }

private:
    engine::Ref<engine::Animator> _anim;
};
