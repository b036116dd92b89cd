#pragma once
#include <vector>

#include "engine/render/Animator.h"
#include "props/MeshItem.h"

// The flying carpet: a holdable room item drawn by a skeletal model (MeshItem keeps the
// model's order on the item's layer). While a doll rides it flies ("fly", looping, layer
// FLY_LAYER, animator on); when its last rider has gone it rests ("Idle", layer REST_LAYER,
// animator off). Riders stand on its nearest rider point.
class CarpetController : public engine::ComponentT<CarpetController, MeshItem> {
public:
    static constexpr int FLY_LAYER = 180;
    static constexpr int REST_LAYER = 100;
    static constexpr float SPAWN_CHECK_SECONDS = 1.0f;

    void Start() override;

    void UpdateAnim(bool isActive);
    // The rider point nearest to `target` (ties keep the earlier one); null without points.
    engine::Node* GetNearestPoint(const engine::Node& target) const;
    bool IsHasDoll() const;
    bool IsFlying() const;
    void SetParts(engine::SkeletonAnimation* mesh, engine::Animator* anim, std::vector<engine::Ref<engine::Node>> points) {
        SetMesh(mesh);
        _anim = anim;
        _listsTransfrom = std::move(points);
    }

    template <class B> static void Describe(B& c) {
        c.template Base<MeshItem>()
            .Field("_anim", &CarpetController::_anim)
            .Field("_listsTransfrom", &CarpetController::_listsTransfrom);
    }

private:
    void CheckWhenSpawn();

    engine::Ref<engine::Animator> _anim;
    std::vector<engine::Ref<engine::Node>> _listsTransfrom;
};
