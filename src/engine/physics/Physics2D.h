#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Layers.h"
#include "engine/scene/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class World;

// The 2D physics of a world: fixed steps, body motion, queries and trigger contacts.
//
// Stepping: registered on FramePhase::Physics; game time (DeltaTime) is accumulated and
// simulated in steps of FIXED_STEP seconds (at most MAX_STEPS_PER_FRAME a frame; a larger
// backlog is dropped). Time scale 0 means no steps and no trigger callbacks.
//
// Nodes moved by code are picked up (by their TransformVersion) before every step and
// every query, so a query always sees the current transforms.
//
// Order of query results: ascending collider creation order (Component::Sequence()),
// the same for every run. Queries include triggers; each collider appears once.
//
// Triggers: after each step every pair of overlapping colliders where at least one is a
// trigger and at least one moves with a dynamic or kinematic Rigidbody2D (static-typed
// bodies count as none) gets OnTriggerEnter2D when the overlap begins and
// OnTriggerExit2D when it ends. Colliders of the same body never pair. The callbacks go
// to every component (not destroyed) of the collider's own node, the pair's earlier
// created collider's node first. Within a step exits come before enters; each group is
// in ascending (earlier collider, later collider) creation order.
// Disabling a collider or deactivating its node sends its exits at once to both sides;
// destroying it sends them to the other side only.
//
// One physics world exists at a time: Current() is the latest constructed and still
// alive. It must be destroyed before its World.
class Physics2D {
public:
    static constexpr float FIXED_STEP = 0.02f;
    static constexpr int MAX_STEPS_PER_FRAME = 8;

    explicit Physics2D(World& world);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    static Physics2D* Current() { return _current; }

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // Every collider containing the point (edges included).
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = Layers::ALL);
    void OverlapPointAll(Vec2 point, uint32_t layerMask, std::vector<Collider2D*>& out);
    // The first collider of OverlapPointAll, or null.
    Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = Layers::ALL);
    // Every collider overlapping the box (centre, full size, rotation in degrees).
    std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg = 0,
                                           uint32_t layerMask = Layers::ALL);
    void OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask, std::vector<Collider2D*>& out);

    // One fixed step with its trigger callbacks (the frame hook calls this; tests may too).
    void Step();
    // Pushes code-made transform changes into the simulation (queries and Step call it).
    void SyncTransforms();
    uint64_t StepCount() const;
    size_t ColliderCount() const;

    // Bookkeeping of the components themselves.
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);   // sends its exits
    void DropCollider(Collider2D& c);     // silent (the collider is half destroyed)
    void ColliderChanged(Collider2D& c);
    void AddBody(Rigidbody2D& b);
    void RemoveBody(Rigidbody2D& b);
    void BodyChanged(Rigidbody2D& b);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    static inline Physics2D* _current = nullptr;
    Physics2D* _previous = nullptr;
};

}  // namespace engine
