#pragma once
#include "engine/render/Animator.h"
#include "engine/render/SkeletonAnimation.h"
#include <vector>

#include "dolls/ItemDataController.h"

// The flying carpet: a holdable room item drawn by a skeletal model. While a doll rides it
// flies ("fly", looping, layer FLY_LAYER, animator on); when its last rider has gone it
// rests ("Idle", layer REST_LAYER, animator off). Riders stand on its nearest rider point.
class CarpetController : public engine::ComponentT<CarpetController, ItemDataController> {
public:
    static constexpr int FLY_LAYER = 180;
    static constexpr int REST_LAYER = 100;
    static constexpr float SPAWN_CHECK_SECONDS = 1.0f;

    void Start() override;
    void SetIndexLayer(int index) override;
    void SetLayer(int index) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    void UpdateAnim(bool isActive);
    // The rider point nearest to `target` (ties keep the earlier one); null without points.
    engine::Node* GetNearestPoint(const engine::Node& target) const;
    bool IsHasDoll() const;
    bool IsFlying() const;
    void SetParts(engine::SkeletonAnimation* mesh, engine::Animator* anim, std::vector<engine::Ref<engine::Node>> points) {
        _mesh = mesh;
        _anim = anim;
        _listsTransfrom = std::move(points);
    }

    template <class B> static void Describe(B& c) {
        c.template Base<ItemDataController>()
            .Field("_mesh", &CarpetController::_mesh)
            .Field("_anim", &CarpetController::_anim)
            .Field("_listsTransfrom", &CarpetController::_listsTransfrom);
    }

private:
    void CheckWhenSpawn();
    void Play(const char* animation, bool loop);

    engine::Ref<engine::SkeletonAnimation> _mesh;
    engine::Ref<engine::Animator> _anim;
    std::vector<engine::Ref<engine::Node>> _listsTransfrom;
};
