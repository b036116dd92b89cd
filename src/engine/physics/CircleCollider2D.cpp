/*
 * Turns the offset and radius into one circle piece; a changed radius marks the cached shape
 * stale.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderShapes.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == _radius) return;
    _radius = radius;
    GeometryChanged();
}

void CircleCollider2D::BuildShapes(Vec2 scale, ColliderShapes& out) const {
    const Vec2 o = Offset();
    // At scale (2, -3) a radius of 0.5 becomes 1.5.
    out.AddCircle({o.x * scale.x, o.y * scale.y}, _radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

}  // namespace engine
