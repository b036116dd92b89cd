#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

template <class T>
class ClassBuilder;

// A simple polygon (convex or not, either winding) in the node's frame, moved by the
// offset. Concave outlines are split into triangles; a self-crossing outline falls back
// to its convex hull (logged).
class PolygonCollider2D : public ComponentT<PolygonCollider2D, Collider2D> {
public:
    PolygonCollider2D();
    // Template fields (registered in PhysicsComponents.cpp).
    static void Describe(ClassBuilder<PolygonCollider2D>& c);
    const char* ClassName() const override { return "PolygonCollider2D"; }
    const std::vector<Vec2>& Points() const { return _points; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(Vec2 scale, ColliderShapes& out) const override;

private:
    std::vector<Vec2> _points;
};

}  // namespace engine
