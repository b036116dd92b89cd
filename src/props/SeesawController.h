#pragma once
#include "engine/scene/Component.h"
#include "room/ItemReceiverCompanion.h"

// The seesaw's companion on the seesaw item's node. This part tilts it: ActionSeesaw turns
// the node to +_angle (left side down) or -_angle about z in TILT_SECONDS, eased out.
// Seating dolls (UpdateStatus) and re-balancing (BalanceSeesaw) come with the prop work.
class SeesawController : public engine::ComponentT<SeesawController>, public ItemReceiverCompanion {
public:
    // A snowman set down on the seesaw tips it to the side it landed on.
    void OnSnowmanLanded(bool isLeft) override { ActionSeesaw(isLeft); }
    static constexpr float TILT_SECONDS = 0.5f;

    void ActionSeesaw(bool isLeft);
    void Update() override;
    void OnDisable() override;

    float Angle() const { return _angle; }
    // The rotation being tilted to, and whether a tilt is running.
    float TargetRotation() const { return _to; }
    bool IsTilting() const { return _tilting; }
    // Side of the last tilt: true = left.
    bool LastIsLeft() const { return _lastIsLeft; }

    template <class B> static void Describe(B& c) { c.Field("_angle", &SeesawController::_angle); }

private:
    float _angle = 15;
    float _from = 0, _to = 0, _elapsed = 0;
    bool _tilting = false;
    bool _lastIsLeft = false;
};
