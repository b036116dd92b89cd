/*
 * Keeps a component's motion settings in its own fields and mirrors them onto a Box2D body while
 * one exists. Setters store the value first and then pass it to the body, while the velocity
 * getters prefer the live body, so the stored velocities can lag behind the simulation. Enabling
 * hands the component to the current world; disabling saves the live motion and withdraws it.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>

#include "engine/physics/BodyState.h"
#include "engine/physics/Physics2D.h"

namespace engine {

// Both constructors allocate the state, so the other methods test Body and Owner but never _state
// itself.
Rigidbody2D::Rigidbody2D() : _state(std::make_unique<BodyState>()) {}

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : ComponentT(other), _type(other._type), _gravityScale(other._gravityScale), _velocity(other._velocity),
      _angularVelocity(other._angularVelocity), _freezeRotation(other._freezeRotation),
      _state(std::make_unique<BodyState>()) {}

Rigidbody2D::~Rigidbody2D() {
    if (_state->Owner) _state->Owner->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == _type) return;
    // The live velocities are read back before the type changes, because Box2D zeroes the velocity
    // of a body that becomes static.
    _velocity = Velocity();
    _angularVelocity = AngularVelocity();
    _type = type;
    if (b2Body* body = _state->Body) {
        body->SetType(ToBox2D(type));
        // SetType recomputes the mass from the fixtures, so this has to follow it; a mass set
        // earlier would be overwritten. SetFixedRotation below does the same.
        EnsureMass(body);
    }
    if (_state->Owner) _state->Owner->BodyChanged(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (b2Body* body = _state->Body) body->SetGravityScale(scale);
}

Vec2 Rigidbody2D::Velocity() const {
    if (const b2Body* body = _state->Body) {
        const b2Vec2 v = body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return _velocity;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    _velocity = velocity;
    if (b2Body* body = _state->Body) {
        body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
        // A zero velocity wakes nothing, so stopping a body that already sleeps leaves it asleep.
        if (velocity.x != 0 || velocity.y != 0) body->SetAwake(true);
    }
}

float Rigidbody2D::AngularVelocity() const {
    // Box2D turns in radians and this class in degrees, so both accessors convert at the body and
    // the field stays in degrees.
    if (const b2Body* body = _state->Body) return body->GetAngularVelocity() * RAD_TO_DEG;
    return _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (b2Body* body = _state->Body) body->SetAngularVelocity(degreesPerSecond * DEG_TO_RAD);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    if (b2Body* body = _state->Body) {
        body->SetFixedRotation(freeze);
        EnsureMass(body);
    }
}

bool Rigidbody2D::IsAwake() const { return _state->Body && _state->Body->IsAwake(); }

void Rigidbody2D::OnEnable() {
    if (Physics2D* physics = Physics2D::Current()) physics->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (_state->Owner) {
        // Keep the motion so the body carries on when enabled again.
        _velocity = Velocity();
        _angularVelocity = AngularVelocity();
        _state->Owner->RemoveBody(*this);
    }
}

}  // namespace engine
