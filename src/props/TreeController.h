#pragma once
#include "dolls/ItemDataController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonAnimation.h"
#include "room/ItemStateCompanion.h"

// A tree that blossoms when watered (a watering can touching it while dragged): its
// particles play and its model grows flowers ("flower_grow", then "flower_idle" after
// GROW_SECONDS). Watering again starts over; the pending step dies with the tree or when
// it is disabled.
class TreeController : public engine::ComponentT<TreeController, ItemDataController>,
                       public ItemStateCompanion {
public:
    static constexpr float GROW_SECONDS = 1.0f;

    void PlayParticalTree();
    bool IsBlossoming() const;

    void Start() override;
    void OnDisable() override;
    void SetIndexLayer(int index) override;
    void SetLayer(int index) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<ItemDataController>()
            .Field("_partical", &TreeController::_partical)
            .Field("_mesh", &TreeController::_mesh);
    }

private:
    void StopRoutine();

    engine::Ref<engine::ParticleSystem> _partical;
    engine::Ref<engine::SkeletonAnimation> _mesh;
    int _routine = 0;  // the pending "flower_idle" (0 = none)
};
