#pragma once
#include "engine/render/SpriteRenderer.h"
#include "props/PropController.h"

// A tea cup the teapot fills. The tea is drawn just in front of the cup, wherever the cup
// is drawn (also while it is carried). The tea is not saved: cups start empty.
class TeaCup : public engine::ComponentT<TeaCup, PropController> {
public:
    void SetActiveWater();
    bool HasTea() const;
    void LateUpdate() override;
    void SetWater(engine::SpriteRenderer* water) { _water = water; }

    void DumpState(nlohmann::ordered_json& out) const override { out["tea"] = HasTea(); }

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>().Field("_water", &TeaCup::_water);
    }

private:
    engine::Ref<engine::SpriteRenderer> _water;
};
