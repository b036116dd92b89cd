#pragma once
// Engine-private: Box2D geometry of one collider. Never include from game code.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

#include "engine/scene/Math.h"

namespace engine {

// One convex piece of a collider, in the collider node's unrotated (scaled) frame.
// Polygons carry no skin radius, so overlap tests are exact.
struct ColliderPiece {
    bool IsCircle = false;
    b2PolygonShape Polygon;
    b2CircleShape Circle;
    const b2Shape* Shape() const { return IsCircle ? static_cast<const b2Shape*>(&Circle) : &Polygon; }
};

// The convex pieces a collider is made of. Degenerate input adds nothing.
struct ColliderShapes {
    std::vector<ColliderPiece> Pieces;

    void Clear() { Pieces.clear(); }
    void AddBox(Vec2 center, Vec2 halfSize);
    void AddCircle(Vec2 center, float radius);
    // A simple polygon of any winding; split into convex pieces of at most 8 corners.
    void AddPolygon(const std::vector<Vec2>& points);

private:
    bool AddConvex(const std::vector<b2Vec2>& ccw);
};

}  // namespace engine
