/*
 * Binds fields of the colliders and the rigid body to string names and registers their classes
 * with the content registry. Each Describe hands its builder pointers to data members, and the
 * derived colliders name Collider2D as their base instead of repeating its fields.
 * RegisterPhysicsComponents adds the body type enum first, then the component classes, base
 * collider before derived ones.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/content/Registry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Fields are written before a copy goes live; the shapes are built when it is enabled.
void Collider2D::Describe(ClassBuilder<Collider2D>& c) {
    c.Field("Offset", &Collider2D::_offset).Field("IsTrigger", &Collider2D::_isTrigger);
}
void BoxCollider2D::Describe(ClassBuilder<BoxCollider2D>& c) {
    c.Base<Collider2D>().Field("Size", &BoxCollider2D::_size);
}
void CircleCollider2D::Describe(ClassBuilder<CircleCollider2D>& c) {
    c.Base<Collider2D>().Field("Radius", &CircleCollider2D::_radius);
}
void PolygonCollider2D::Describe(ClassBuilder<PolygonCollider2D>& c) {
    // Writing through this member pointer bypasses SetPoints, so GeometryChanged does not run for
    // it.
    c.Base<Collider2D>().Field("Points", &PolygonCollider2D::_points);
}
void Rigidbody2D::Describe(ClassBuilder<Rigidbody2D>& c) {
    c.Field("BodyType", &Rigidbody2D::_type)
        .Field("GravityScale", &Rigidbody2D::_gravityScale)
        .Field("FreezeRotation", &Rigidbody2D::_freezeRotation);
}

void RegisterPhysicsComponents() {
    // The strings are separate from the enumerators: a new body type needs its own pair here to
    // have a name.
    Registry::AddEnum<RigidbodyType2D>("RigidbodyType2D", {{"Dynamic", RigidbodyType2D::Dynamic},
                                                           {"Kinematic", RigidbodyType2D::Kinematic},
                                                           {"Static", RigidbodyType2D::Static}});
    PLAYHOUSE_REGISTER_COMPONENT(Collider2D);
    PLAYHOUSE_REGISTER_COMPONENT(BoxCollider2D);
    PLAYHOUSE_REGISTER_COMPONENT(CircleCollider2D);
    PLAYHOUSE_REGISTER_COMPONENT(PolygonCollider2D);
    PLAYHOUSE_REGISTER_COMPONENT(Rigidbody2D);
}

}  // namespace engine
