/*
 * Seats riders on the two ends of a seesaw and turns its node towards one of them. Landing,
 * balancing and the check after loading all choose a target angle through TiltTo, and Update then
 * moves the node there frame by frame.
 */
#include "props/SeesawController.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "room/Item.h"

void SeesawController::Start() {
    CallAfter(SPAWN_CHECK_SECONDS, [this] {
        SeatRiders();
        BalanceSeesaw();
    });
}

void SeesawController::SeatRiders() {
    Item* seesaw = OwnItem();
    if (!seesaw) return;
    for (const auto& ref : seesaw->ListChild()) {
        Item* child = ref.Get();
        if (!child || !child->NodePtr() || child->Type != Configs::ITEM_DATA_TYPE::DOLL) continue;
        engine::Node& n = child->GetNode();
        const engine::Vec3 local = n.LocalPosition();
        // Only the side counts: a local x of 1.4 becomes 2, and -0.3 or exactly 0 becomes -2. The
        // depth is kept.
        n.SetLocalPosition({local.x > 0 ? END_OFFSET : -END_OFFSET, -SEAT_DROP, local.z});
    }
}

void SeesawController::UpdateStatus(Item& rider, int idParent) {
    Item* seesaw = OwnItem();
    if (!seesaw || idParent != seesaw->Id() || !rider.NodePtr()) return;
    const engine::Vec3 centre = seesaw->GetNode().Position();
    const bool isRight = rider.GetNode().Position().x > centre.x;
    // On the seat in the seesaw's own frame: tipped by a rider on the other end, a seat given
    // in the room's frame put the newcomer off the plank, and the next tip turned it twice.
    rider.GetNode().SetPosition({rider.GetNode().Position().x, rider.GetNode().Position().y, -1});
    // Must come before the local position is read and set below, since those values are meant in
    // the seesaw's frame.
    rider.SetParentItem(&seesaw->GetNode());
    const float z = rider.GetNode().LocalPosition().z;
    rider.GetNode().SetLocalPosition({isRight ? END_OFFSET : -END_OFFSET, -SEAT_DROP, z});
    // The flag means left side down, so a rider on the right passes false and the target is -15
    // with the default angle.
    ActionSeesaw(!isRight);
    rider.IdParent = seesaw->Id();
    rider.CheckAddChild(*seesaw);
    seesaw->SetLayerListChild(*seesaw);
}

void SeesawController::BalanceSeesaw() {
    Item* seesaw = OwnItem();
    if (!seesaw) return;
    _listItem.clear();
    for (const auto& ref : seesaw->ListChild()) {
        Item* child = ref.Get();
        if (!child || !child->NodePtr()) continue;
        if (child->Type == Configs::ITEM_DATA_TYPE::DOLL || child->GetNode().CompareTag("Snowman"))
            _listItem.push_back(ref);
    }
    // With two or more riders neither branch runs and the last tilt stays.
    if (_listItem.empty()) {
        TiltTo(0);
    } else if (_listItem.size() == 1) {
        const bool isLeft = _listItem.front()->GetNode().Position().x < seesaw->GetNode().Position().x;
        ActionSeesaw(isLeft);
    }
}

void SeesawController::ActionSeesaw(bool isLeft) {
    _lastIsLeft = isLeft;
    TiltTo(isLeft ? _angle : -_angle);
}

void SeesawController::TiltTo(float rotation) {
    // Starts from the present rotation, so a new target given in mid-tilt carries on without a
    // jump.
    _from = GetNode().LocalRotation();
    _to = rotation;
    _elapsed = 0;
    _tilting = true;
}

void SeesawController::Update() {
    if (!_tilting) return;
    _elapsed += engine::World::Get().Clock().DeltaTime;
    // Capped at 1 so that a long frame cannot carry the plank past its target.
    const float t = std::min(_elapsed / TILT_SECONDS, 1.0f);
    // Halfway in time, t = 0.5 gives 0.75, so a tilt from 0 to 15 already stands at 11.25.
    const float eased = 1 - (1 - t) * (1 - t);  // ease out
    GetNode().SetLocalRotation(_from + (_to - _from) * eased);
    if (t >= 1) _tilting = false;
}

void SeesawController::OnDisable() {
    PropController::OnDisable();
    _tilting = false;
}
