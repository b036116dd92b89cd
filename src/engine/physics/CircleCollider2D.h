#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

template <class T>
class ClassBuilder;

// A disc centred on the offset; scaled by the larger of the node's x and y scale.
class CircleCollider2D : public ComponentT<CircleCollider2D, Collider2D> {
public:
    const char* ClassName() const override { return "CircleCollider2D"; }
    // Template fields (registered in PhysicsComponents.cpp).
    static void Describe(ClassBuilder<CircleCollider2D>& c);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void BuildShapes(Vec2 scale, ColliderShapes& out) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
