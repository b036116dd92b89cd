/*
 * Keeps a collider's shape cached in world space and tells the physics world that registered it
 * about changes. Bounds, HasShape and OverlapPoint go through RefreshShapes first, so they work
 * without a physics world. Setters only flag what is stale; the rebuilding waits for the next
 * refresh or sync.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/BodyState.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"

namespace engine {

Collider2D::Collider2D() : _state(std::make_unique<ColliderState>()) {}

// The copy starts with fresh state: no owner, no partners and dirty geometry, so it shares no
// Box2D pointers with the source.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), _offset(other._offset), _isTrigger(other._isTrigger),
      _state(std::make_unique<ColliderState>()) {}

Collider2D::~Collider2D() {
    // The world keeps raw pointers to its colliders, so the collider must leave those lists before
    // its memory goes.
    if (_state->Owner) _state->Owner->DropCollider(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == _offset) return;
    _offset = offset;
    GeometryChanged();
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    if (isTrigger == _isTrigger) return;
    _isTrigger = isTrigger;
    // The geometry is unaffected, but the fixtures carry the sensor flag, density and skin, so the
    // owner has to rebuild them.
    if (_state->Owner) _state->Owner->ColliderChanged(*this);
}

void Collider2D::GeometryChanged() {
    // Set even without an owner, because the next direct query relies on it.
    _state->GeometryDirty = true;
    if (_state->Owner) _state->Owner->ColliderChanged(*this);
}

bool Collider2D::RefreshShapes() const {
    ColliderState& s = *_state;
    const Node* node = NodePtr();
    if (!node) return false;
    const uint64_t version = node->TransformVersion();
    if (version == s.XfVersion && !s.GeometryDirty) return false;
    const Vec3 position = node->Position();  // also cleans the node, so later moves bump its version
    s.Xf.Set(b2Vec2(position.x, position.y), node->Rotation() * DEG_TO_RAD);
    const Vec3 scale3 = node->LossyScale();
    const Vec2 scale{scale3.x, scale3.y};
    bool rebuilt = false;
    // Scale is baked into the pieces, so a new scale rebuilds them; a plain move or turn only
    // places the existing pieces again.
    if (s.GeometryDirty || !(scale == s.ShapesScale) || s.XfVersion == ColliderState::NEVER) {
        s.Shapes.Clear();
        BuildShapes(scale, s.Shapes);
        s.ShapesScale = scale;
        s.GeometryDirty = false;
        rebuilt = true;
    }
    s.Placed.resize(s.Shapes.Pieces.size());
    if (s.Shapes.Pieces.empty()) {
        // Without pieces the bounds shrink to the node's position.
        s.Aabb.lowerBound = s.Aabb.upperBound = s.Xf.p;
    } else {
        for (size_t i = 0; i < s.Shapes.Pieces.size(); ++i) {
            s.Placed[i].Place(s.Shapes.Pieces[i], s.Xf);
            const b2AABB box = s.Placed[i].Bounds();
            if (i == 0) s.Aabb = box;
            else s.Aabb.Combine(box);
        }
    }
    s.XfVersion = version;
    return rebuilt;
}

Rect Collider2D::Bounds() const {
    RefreshShapes();
    const b2AABB& a = _state->Aabb;
    // RefreshShapes does nothing without a node, so the cached box is not used then.
    if (!NodePtr()) return {};
    return {a.lowerBound.x, a.lowerBound.y, a.upperBound.x, a.upperBound.y};
}

bool Collider2D::HasShape() const {
    RefreshShapes();
    return !_state->Shapes.Pieces.empty();
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    RefreshShapes();
    const b2Vec2 p(point.x, point.y);
    for (const ColliderPiece& piece : _state->Shapes.Pieces)
        if (piece.Shape()->TestPoint(_state->Xf, p)) return true;
    return false;
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    for (const Node* n = NodePtr(); n; n = n->Parent())
        for (auto* body : n->GetComponents<Rigidbody2D>())
            if (body->IsActiveAndEnabled()) return body;
    return nullptr;
}

void Collider2D::OnEnable() {
    // With no current world this does nothing; the Physics2D constructor later picks up existing
    // colliders.
    if (Physics2D* physics = Physics2D::Current()) physics->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (_state->Owner) _state->Owner->RemoveCollider(*this);
}

}  // namespace engine
