/*
 * Switches one rigid body between two states: kinematic and still, or dynamic with negative
 * gravity, so that it climbs. SetGravity chooses the state at start and shortly after each pointer
 * release, from whether a doll holds the item and whether its box overlaps a ceiling. In between,
 * a trigger touch with a ceiling ends the climb.
 */
#include "props/BallonController.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

engine::Rigidbody2D* BallonController::Body() const {
    if (engine::Rigidbody2D* body = _rig.Get()) return body;
    const Item* item = OwnItem();
    return item ? item->Body() : nullptr;
}

bool BallonController::IsHeld() const {
    const Item* item = OwnItem();
    // Both are required: an item flagged as held but without a parent id still counts as free.
    return item && item->IsDollHolding && item->IdParent != Item::NO_ID;
}

bool BallonController::IsRising() const {
    const engine::Rigidbody2D* body = Body();
    // The kinematic test matters because a ceiling touch leaves the gravity scale at -0.5; the
    // scale alone would still read as rising.
    return body && !body->IsKinematic() && body->GravityScale() < 0;
}

void BallonController::Start() { SetGravity(); }

void BallonController::Stay() {
    engine::Rigidbody2D* body = Body();
    if (!body) return;
    body->SetIsKinematic(true);
    body->SetGravityScale(0);
    body->SetVelocity({0, 0});
}

bool BallonController::TouchesCeiling() const {
    engine::Physics2D* physics = engine::Physics2D::Current();
    const Item* item = OwnItem();
    if (!physics || !item) return false;
    const engine::Rect box = item->SpriteBounds();
    for (engine::Collider2D* c : physics->OverlapBoxAll(box.Center(), {box.Width(), box.Height()}))
        if (c->NodePtr() && c->GetNode().CompareTag("Ceiling")) return true;
    return false;
}

void BallonController::SetGravity() {
    // Already at a ceiling (a room restored with it up there, or let go against it): it
    // stays, as no new touch would stop it.
    if (IsHeld() || TouchesCeiling()) {
        Stay();
        return;
    }
    engine::Rigidbody2D* body = Body();
    if (!body) return;
    body->SetIsKinematic(false);
    body->SetGravityScale(RISE_GRAVITY);
}

void BallonController::OnPointerUp(const engine::PointerEvent&) {
    // The wait lets the drop settle first, as SetGravity reads the holding flag, the parent id and
    // the position as they are when it runs.
    CallAfter(RELEASE_SECONDS, [this] { SetGravity(); });
}

void BallonController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.NodePtr() || !other.GetNode().CompareTag("Ceiling")) return;
    engine::Rigidbody2D* body = Body();
    if (!body) return;
    body->SetIsKinematic(true);
    body->SetVelocity({0, 0});
}

void BallonController::DumpState(nlohmann::ordered_json& out) const {
    out["held"] = IsHeld();
    out["rising"] = IsRising();
}
