#pragma once
#include "props/PropController.h"

// The teapot's pouring stream: shown while the pot is carried (tilted), hidden when it is
// let go, which is also when a doll takes it.
class Teapots : public engine::ComponentT<Teapots, PropController> {
public:
    void SetActiveVfx(bool isActive);
    bool IsVfxShown() const;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void SetVfx(engine::Node* vfx) { _vfx = vfx; }

    void DumpState(nlohmann::ordered_json& out) const override { out["pouring"] = IsVfxShown(); }

    template <class B> static void Describe(B& c) { c.template Base<PropController>().Field("_vfx", &Teapots::_vfx); }

private:
    engine::Ref<engine::Node> _vfx;
};
