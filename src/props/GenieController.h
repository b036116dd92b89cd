#pragma once
#include "dolls/ItemDataController.h"
#include "engine/render/SkeletonAnimation.h"
#include "room/ItemStateCompanion.h"

// The genie lamp: picked up and held like any holdable, drawn by a skeletal model whose
// order follows the item's layer; let go, the genie comes out of it ("active", once).
class GenieController : public engine::ComponentT<GenieController, ItemDataController>, public ItemStateCompanion {
public:
    void Start() override;
    void SetIndexLayer(int index) override;
    void SetLayer(int index) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    bool IsGenieOut() const;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<ItemDataController>().Field("_mesh", &GenieController::_mesh);
    }

private:
    engine::Ref<engine::SkeletonAnimation> _mesh;
};
