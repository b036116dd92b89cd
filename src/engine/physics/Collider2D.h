#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

template <class T>
class ClassBuilder;

class Physics2D;
class Rigidbody2D;
struct ColliderShapes;
struct ColliderState;

// Base of the 2D colliders. The shape follows the node's world position and rotation and
// is scaled by the node's lossy scale (a circle by the larger axis). A collider takes part
// in queries and trigger contacts while it is enabled on an active node. Without a
// Rigidbody2D on its node or an ancestor it is static.
//
// Degenerate shapes (zero size, scale 0, collinear points) are kept but touch nothing.
class Collider2D : public Component {
public:
    Collider2D();
    // Template fields (registered in PhysicsComponents.cpp).
    static void Describe(ClassBuilder<Collider2D>& c);
    Collider2D(const Collider2D& other);  // copies the authored fields, not the runtime state
    ~Collider2D() override;

    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset);
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);

    // World axis-aligned bounds of the shape; a zero-size rect at the node when it has none.
    Rect Bounds() const;
    // Whether the world point lies inside (or on the edge of) the shape. Works with or
    // without a physics world and whether or not the collider is enabled.
    bool OverlapPoint(Vec2 point) const;
    bool HasShape() const;
    // The body this collider moves with: the nearest enabled Rigidbody2D on its node or an
    // ancestor, or null (static).
    Rigidbody2D* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this after changing their size, radius or points.
    void GeometryChanged();
    // Adds the shape in the node's unrotated frame, already scaled by `scale` (lossy scale).
    virtual void BuildShapes(Vec2 scale, ColliderShapes& out) const = 0;

private:
    friend class Physics2D;
    // Brings the cached world shape up to date; true when the shape itself was rebuilt.
    bool RefreshShapes() const;
    ColliderState& State() const { return *_state; }

    Vec2 _offset;
    bool _isTrigger = false;
    std::unique_ptr<ColliderState> _state;
};

}  // namespace engine
