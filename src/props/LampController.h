#pragma once
#include "engine/render/ParticleSystem.h"
#include "props/PropController.h"

// A lamp: each press switches its light (glow particles, and the lit shade when the lamp has
// one) off, then on again, and so on.
class LampController : public engine::ComponentT<LampController, PropController> {
public:
    void OnPointerDown(const engine::PointerEvent& e) override;
    bool IsLit() const { return _isClick == true; }
    void DumpState(nlohmann::ordered_json& out) const override { out["lit"] = IsLit(); }

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_light", &LampController::_light)
            .Field("_glow", &LampController::_glow);
    }

private:
    engine::Ref<engine::ParticleSystem> _light;
    engine::Ref<engine::Node> _glow;  // the lit shade, shown while the light is on (optional)
    bool _isClick = true;             // the next press puts the light out
};
