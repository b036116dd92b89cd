#pragma once
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonAnimation.h"
#include "props/PropController.h"

// The bubble machine, unlocked for good by a rewarded ad ("openBubble"). Unlocked, it
// blows bubbles while pressed ("idle_active") and rests when let go ("idle"); locked, a
// press asks for the ad. A failed ad leaves it locked without a word.
class BubbleController : public engine::ComponentT<BubbleController, PropController> {
public:
    static constexpr const char* EVENT_UNLOCK = "Click_Bubble";

    static bool IsUnlocked();
    bool IsBlowing() const;

    void Start() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_particle", &BubbleController::_particle)
            .Field("_skeleton", &BubbleController::_skeleton);
    }

private:
    void Blow();
    void Play(const char* animation);

    engine::Ref<engine::ParticleSystem> _particle;
    engine::Ref<engine::SkeletonAnimation> _skeleton;
};
