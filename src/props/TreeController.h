#pragma once
#include "engine/render/ParticleSystem.h"
#include "props/MeshItem.h"

// A tree that blossoms when watered (a watering can touching it while dragged): its
// particles play and its model grows flowers ("flower_grow", then "flower_idle" after
// GROW_SECONDS). Watering again starts over; the pending step dies with the tree or when
// it is disabled.
class TreeController : public engine::ComponentT<TreeController, MeshItem> {
public:
    static constexpr float GROW_SECONDS = 1.0f;

    void PlayParticalTree();
    bool IsBlossoming() const;

    void OnDisable() override;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<MeshItem>().Field("_partical", &TreeController::_partical);
    }

private:
    void StopRoutine();

    engine::Ref<engine::ParticleSystem> _partical;
    int _routine = 0;  // the pending "flower_idle" (0 = none)
};
