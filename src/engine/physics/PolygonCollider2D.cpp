#include "engine/physics/PolygonCollider2D.h"

#include "engine/physics/ColliderShapes.h"

namespace engine {

// A new polygon collider is a unit square, like a new box.
PolygonCollider2D::PolygonCollider2D() : _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    _points = std::move(points);
    GeometryChanged();
}

void PolygonCollider2D::BuildShapes(Vec2 scale, ColliderShapes& out) const {
    const Vec2 o = Offset();
    std::vector<Vec2> scaled;
    scaled.reserve(_points.size());
    for (Vec2 p : _points) scaled.push_back({(p.x + o.x) * scale.x, (p.y + o.y) * scale.y});
    out.AddPolygon(scaled);
}

}  // namespace engine
