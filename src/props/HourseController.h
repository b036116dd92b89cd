#pragma once
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include <string>

#include "engine/scene/Math.h"
#include "props/PropController.h"

// A rocking or carousel horse: a doll put on it rides it (the horse's animator rocks, the
// carousel turns, the ride song replaces the room's music) until it is taken off.
class HourseController : public engine::ComponentT<HourseController, PropController> {
public:
    static constexpr float SPAWN_CHECK_SECONDS = 1.0f;

    void Start() override;
    // Seats the doll on the horse and starts the ride.
    void UpdateStatusHouse(engine::Rigidbody2D* body, Item& doll, bool isSit);
    // Rocks or stops the horse, with the ride song or the room's music; the carousel is
    // stopped in every case (the callers that start a ride turn it on again).
    void ActiveAnim(bool isActive);
    void SetActiveAnim(bool) {}
    bool IsRiding() const;
    void DumpState(nlohmann::ordered_json& out) const override { out["riding"] = IsRiding(); }
    void SetAnimator(engine::Animator* anim) { _anim = anim; }
    engine::Vec3 TempPos() const { return tempPos; }

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_anim", &HourseController::_anim)
            .Field("_ferrisSound", &HourseController::_ferrisSound)
            .Field("_seat", &HourseController::_seat);
    }

private:
    void CheckHasDollInHourse();
    static void TurnCarousel(bool isActive);

    engine::Ref<engine::Animator> _anim;
    std::string _ferrisSound = "HORSE_RIDE";  // the ride song (a music clip's name)
    // Where a rider's centre goes, from the horse's centre in world units: a seated doll's
    // centre sits just above the saddle, so this follows the horse's picture (content sets it).
    engine::Vec2 _seat{0.3f, -0.6f};
    engine::Vec3 tempPos;
};
