#pragma once
// Engine-private: a collider piece placed in the world, for quick overlap verdicts.
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <box2d/b2_settings.h>

#include "engine/physics/ColliderShapes.h"

namespace engine {

enum class QuickOverlap { Apart, Overlapping, Unsure };

// One ColliderPiece moved to its world place once per transform, so that testing many
// pairs does not transform the same corners again for every pair.
//
// Test() gives the answer b2TestOverlap(piece, other, transforms) gives, whenever the pair
// is clearly apart or clearly overlapping; within a thin band around touching (Box2D's
// overlap tolerance plus an allowance for rounding that grows with the coordinates) it
// says Unsure, and the caller asks b2TestOverlap. So no verdict ever differs from Box2D's.
struct PlacedPiece {
    int Count = 0;  // corners of a polygon; 0 for a circle
    b2Vec2 Corners[b2_maxPolygonVertices];
    b2Vec2 Normals[b2_maxPolygonVertices];  // outward unit normal of the edge from corner i to i + 1
    b2Vec2 Center;                          // a circle's or rectangle's centre
    float Radius = 0;                       // a circle's radius (a polygon's skin)
    // A rectangle (opposite edges parallel, corners square) is also its two unit axes and
    // its half-extents along them, for a cheaper test of two rectangles.
    bool IsRect = false;
    b2Vec2 Axes[2];
    float Half[2] = {0, 0};
    float Reach = 0;  // largest coordinate magnitude (infinite when any is not finite)

    // Off: every pair goes to b2TestOverlap, and the trigger pass queries Box2D's tree for
    // every collider (tests run scenes both ways and compare).
    static inline bool QuickPaths = true;

    void Place(const ColliderPiece& piece, const b2Transform& xf);
    // The box b2Shape::ComputeAABB gives at the placing transform, bit for bit (the same
    // sums of the same corners), without transforming them again.
    b2AABB Bounds() const;
    QuickOverlap Test(const PlacedPiece& other) const;
};

}  // namespace engine
