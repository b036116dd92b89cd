#pragma once
#include <string>

#include "engine/render/SkeletonAnimation.h"
#include "props/PropController.h"

// The wall painting: covered until the player watches a rewarded ad (straight from the ad
// layer, no unlock offer); then it opens (OPEN_SECONDS of "open") and stays open
// ("open_idle") for good.
class PantingController : public engine::ComponentT<PantingController, PropController> {
public:
    static constexpr const char* OPEN_KEY = "isOpenPanting";
    static constexpr const char* UNLOCK_EVENT = "Click_Panting";
    static constexpr float OPEN_SECONDS = 2.0f;

    void Start() override;
    void OnPointerDown(const engine::PointerEvent& e) override;

    bool IsLocked() const;
    bool IsOpening() const { return _routine != 0; }
    const std::string& Animation() const;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>().Field("_skeleton", &PantingController::_skeleton);
    }

private:
    void Play(const char* name);
    void Open();

    engine::Ref<engine::SkeletonAnimation> _skeleton;
    int _routine = 0;  // the opening's delayed call while it runs; 0 = none
};
