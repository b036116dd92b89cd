#pragma once
#include "props/PropController.h"

// A potion bottle: pressed, it pours (its effect shows) until let go; its contact with the
// cauldron ("Lit") makes the cauldron bubble (not while the room is loading).
class PoisonController : public engine::ComponentT<PoisonController, PropController> {
public:
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    bool IsPouring() const;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>().Field("_eff", &PoisonController::_eff);
    }

private:
    engine::Ref<engine::Node> _eff;
};
