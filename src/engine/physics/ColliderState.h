#pragma once
// Engine-private runtime state of a Collider2D.
#include <box2d/b2_math.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/ColliderShapes.h"
#include "engine/physics/PlacedPiece.h"

class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class Physics2D;
class Rigidbody2D;

struct ColliderState {
    static constexpr uint64_t NEVER = std::numeric_limits<uint64_t>::max();

    // World shape cache (valid while the node's TransformVersion equals XfVersion).
    ColliderShapes Shapes;
    std::vector<PlacedPiece> Placed;  // Shapes' pieces at Xf, one for one
    Vec2 ShapesScale;
    bool GeometryDirty = true;
    b2Transform Xf;            // node position and rotation
    b2AABB Aabb;
    uint64_t XfVersion = NEVER;

    // Registration with a physics world.
    Physics2D* Owner = nullptr;
    size_t Index = 0;          // position in the owner's collider list
    Rigidbody2D* Body = nullptr;  // the body the fixtures hang on (null: OwnBody)
    b2Body* OwnBody = nullptr;    // static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> Fixtures;
    b2Transform Rel;           // collider frame relative to the body frame
    uint64_t SyncedVersion = NEVER;
    bool NeedsRebuild = true;
    bool Dirty = false;        // moved or changed since the last trigger pass
    uint64_t QueryStamp = 0;
    uint64_t PassStamp = 0;
    std::vector<Collider2D*> Partners;  // current trigger contacts
};

}  // namespace engine
