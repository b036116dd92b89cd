#pragma once
#include "engine/render/Animator.h"
#include "props/PropController.h"

// The chandelier: a press sets it swinging (its animator), and the clip's last event
// (DisActiveAnim) stops it again.
class ChandelierController : public engine::ComponentT<ChandelierController, PropController> {
public:
    void OnPointerDown(const engine::PointerEvent& e) override;
    void ActiveAnim(bool isActive);
    void DisActiveAnim() { ActiveAnim(false); }
    bool IsSwinging() const;
    void DumpState(nlohmann::ordered_json& out) const override { out["swinging"] = IsSwinging(); }

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_anim", &ChandelierController::_anim)
            .Method("DisActiveAnim", &ChandelierController::DisActiveAnim);
    }

private:
    engine::Ref<engine::Animator> _anim;
};
