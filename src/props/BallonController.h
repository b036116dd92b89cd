#pragma once
#include "engine/physics/Rigidbody2D.h"
#include "props/PropController.h"

// A balloon: it rises (gravity RISE_GRAVITY) until it touches the "Ceiling" and stays
// there. Let go in a doll's hand it stays in the hand (kinematic, still), also when the
// room is restored with it in a hand; RELEASE_SECONDS after any release it takes the state
// of where it ended.
class BallonController : public engine::ComponentT<BallonController, PropController> {
public:
    static constexpr float RISE_GRAVITY = -0.5f;
    static constexpr float RELEASE_SECONDS = 0.1f;

    // Held by a doll and hung on it: still. Otherwise: rising.
    void SetGravity();
    bool IsHeld() const;
    bool IsRising() const;
    bool TouchesCeiling() const;

    void Start() override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>().Field("_rig", &BallonController::_rig);
    }

private:
    void Stay();
    engine::Rigidbody2D* Body() const;

    engine::Ref<engine::Rigidbody2D> _rig;
};
