#pragma once
#include <vector>

#include "props/PropController.h"
#include "room/ItemReceiverCompanion.h"

// The seesaw's companion on the seesaw item's node: seats riders on its two ends and tilts
// towards the heavier side. ActionSeesaw turns the node to +_angle (left side down) or
// -_angle about z in TILT_SECONDS, eased out; a disabled seesaw stops tilting where it is.
class SeesawController : public engine::ComponentT<SeesawController, PropController>, public ItemReceiverCompanion {
public:
    // A snowman set down on the seesaw tips it to the side it landed on.
    void OnSnowmanLanded(bool isLeft) override { ActionSeesaw(isLeft); }
    static constexpr float TILT_SECONDS = 0.5f;
    static constexpr float END_OFFSET = 2.0f;   // an end's distance from the centre
    static constexpr float SEAT_DROP = 0.2f;    // the seat is this far below the centre
    // After a room loads its riders are hung under it (0.1 s later); then it tips as they sit.
    static constexpr float SPAWN_CHECK_SECONDS = 1.0f;

    void Start() override;

    // Seats `rider` (a doll dropped on this seesaw: `idParent` is the seesaw item's id) on
    // the end on its side (in the seesaw's frame, however it leans), tilts that end down and
    // makes it a child of the seesaw item. The caller sits the doll.
    void UpdateStatus(Item& rider, int idParent);
    // Re-levels after a rider left: none -> level, one -> its side down, two or more -> as is.
    void BalanceSeesaw();
    // After a room loads: its riders come back at the world place they had on the tilted
    // seesaw, under a seesaw that comes back level, so each doll goes back onto the seat on
    // its side before the seesaw tips again (else it hung off the plank, turned twice).
    void SeatRiders();
    void ActionSeesaw(bool isLeft);
    void Update() override;
    void OnDisable() override;

    float Angle() const { return _angle; }
    // The rotation being tilted to, and whether a tilt is running.
    float TargetRotation() const { return _to; }
    bool IsTilting() const { return _tilting; }
    // Side of the last tilt: true = left.
    bool LastIsLeft() const { return _lastIsLeft; }
    // The riders the last balance found.
    const std::vector<engine::Ref<Item>>& Riders() const { return _listItem; }
    // The rotation it rests at or is tilting to (0 level, +_angle left side down).
    void DumpState(nlohmann::ordered_json& out) const override { out["tilt"] = _to; }

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>().Field("_angle", &SeesawController::_angle);
    }

private:
    void TiltTo(float rotation);

    float _angle = 15;
    std::vector<engine::Ref<Item>> _listItem;
    float _from = 0, _to = 0, _elapsed = 0;
    bool _tilting = false;
    bool _lastIsLeft = false;
};
