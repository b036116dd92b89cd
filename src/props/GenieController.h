#pragma once
#include "props/MeshItem.h"

// The genie lamp: picked up and held like any holdable, drawn by a skeletal model whose
// order follows the item's layer; let go, the genie comes out of it ("active", once).
class GenieController : public engine::ComponentT<GenieController, MeshItem> {
public:
    void OnPointerUp(const engine::PointerEvent& e) override;
    bool IsGenieOut() const;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) { c.template Base<MeshItem>(); }
};
