#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

template <class T>
class ClassBuilder;

// An axis-aligned box in the node's frame, centred on the offset.
class BoxCollider2D : public ComponentT<BoxCollider2D, Collider2D> {
public:
    const char* ClassName() const override { return "BoxCollider2D"; }
    // Template fields (registered in PhysicsComponents.cpp).
    static void Describe(ClassBuilder<BoxCollider2D>& c);
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size);

protected:
    void BuildShapes(Vec2 scale, ColliderShapes& out) const override;

private:
    Vec2 _size{1, 1};
};

}  // namespace engine
