#pragma once
// Engine-private runtime state of a Rigidbody2D.
#include <box2d/b2_math.h>

#include <cstdint>
#include <limits>

class b2Body;

namespace engine {

class Physics2D;

struct BodyState {
    Physics2D* Owner = nullptr;
    b2Body* Body = nullptr;   // null until the owner creates it
    uint64_t Version = std::numeric_limits<uint64_t>::max();
    b2Vec2 LastPosition{0, 0};
    float LastAngle = 0;
};

}  // namespace engine
