#pragma once
#include "engine/render/Animator.h"
#include "props/PropController.h"

// The sock toy: pressed, it plays its clip once (a press while it plays changes nothing);
// the clip's last event (DisActiveAnim) stops it.
class SockController : public engine::ComponentT<SockController, PropController> {
public:
    void OnPointerDown(const engine::PointerEvent& e) override;
    void ActiveAnim(bool isActive);
    void DisActiveAnim() { ActiveAnim(false); }
    bool IsPlaying() const;
    void SetAnimator(engine::Animator* anim) { _anim = anim; }
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_anim", &SockController::_anim)
            .Method("DisActiveAnim", &SockController::DisActiveAnim);
    }

private:
    engine::Ref<engine::Animator> _anim;
};
