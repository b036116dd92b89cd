/*
 * Turns the offset and full size into one box piece scaled by the node; a changed size marks the
 * cached shape stale.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/physics/ColliderShapes.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == _size) return;
    _size = size;
    GeometryChanged();
}

void BoxCollider2D::BuildShapes(Vec2 scale, ColliderShapes& out) const {
    const Vec2 o = Offset();
    out.AddBox({o.x * scale.x, o.y * scale.y}, {_size.x * scale.x * 0.5f, _size.y * scale.y * 0.5f});
}

}  // namespace engine
