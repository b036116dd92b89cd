#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

template <class T>
class ClassBuilder;

struct BodyState;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// A physics body on a node; the colliders on the node and its descendants move with it.
// Dynamic bodies fall under gravity and collide with solid (non-trigger) colliders;
// kinematic bodies move only by their velocity (or by code); static ones not at all.
// Moving the node from code moves the body. Without a physics world the values are
// kept and applied once one exists.
class Rigidbody2D final : public ComponentT<Rigidbody2D> {
public:
    Rigidbody2D();
    Rigidbody2D(const Rigidbody2D& other);  // copies the settings, not the runtime state
    ~Rigidbody2D() override;
    const char* ClassName() const override { return "Rigidbody2D"; }
    // Template fields (registered in PhysicsComponents.cpp).
    static void Describe(ClassBuilder<Rigidbody2D>& c);

    RigidbodyType2D BodyType() const { return _type; }
    // Switching keeps the velocity (set it to zero to make a falling body rest).
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return _type == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    // World units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    // False while the body rests (asleep) or while no physics world simulates it.
    bool IsAwake() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    RigidbodyType2D _type = RigidbodyType2D::Dynamic;
    float _gravityScale = 1;
    Vec2 _velocity;
    float _angularVelocity = 0;
    bool _freezeRotation = false;
    std::unique_ptr<BodyState> _state;
};

}  // namespace engine
