#pragma once
// Engine-private runtime state of a Rigidbody2D.
#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <limits>

#include "engine/physics/Rigidbody2D.h"

namespace engine {

class Physics2D;

struct BodyState {
    Physics2D* Owner = nullptr;
    b2Body* Body = nullptr;   // null until the owner creates it
    uint64_t Version = std::numeric_limits<uint64_t>::max();
    b2Vec2 LastPosition{0, 0};
    float LastAngle = 0;
};

// Box2D's body kind for ours.
inline b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

// Box2D leaves a dynamic body without dense fixtures (only triggers, or none) massless,
// and a massless body ignores gravity. Such a body weighs one unit instead.
inline void EnsureMass(b2Body* body) {
    if (!body || body->GetType() != b2_dynamicBody || body->GetMass() > 0) return;
    b2MassData mass;
    mass.mass = 1;
    mass.center.SetZero();
    mass.I = 1;
    body->SetMassData(&mass);
}

}  // namespace engine
