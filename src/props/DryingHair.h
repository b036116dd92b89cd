/*
 * Declares a prop that holds one link to its effect node, set by SetEffect or through the field
 * registered in Describe, and reads the blowing state back from that node.
 */
#pragma once
#include "props/PropController.h"

// The hair dryer: its air blows while it is pressed.
class DryingHair : public engine::ComponentT<DryingHair, PropController> {
public:
    void Start() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    // False when no effect node is set.
    bool IsBlowing() const;
    void SetEffect(engine::Node* eff) { _eff = eff; }
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>().Field("_eff", &DryingHair::_eff);
    }

private:
    void Blow(bool on);
    engine::Ref<engine::Node> _eff;
};
