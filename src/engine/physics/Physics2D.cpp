/*
 * Runs a Box2D world in fixed steps beside the scene's nodes and reports trigger contacts itself.
 * Each step copies node poses into Box2D, simulates, writes body poses back, syncs again and then
 * compares the overlaps of changed colliders with their stored partners. Box2D resolves solid
 * contacts, while enter and exit events come from the trigger pass. Adding or changing a component
 * mostly sets flags that the next sync acts on, so overlap queries sync before they search.
 * Results and events are ordered by creation, independent of the order in which Box2D's tree finds
 * things.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "engine/physics/BodyState.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PlacedPiece.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerSweep.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr float DEFAULT_FRICTION = 0.4f;
// Tolerance for treating a collider as unmoved relative to its body; float rounding in the pose
// conversions would otherwise cause needless fixture rebuilds.
constexpr float REL_EPSILON = 1e-4f;

// A sequence of 0 maps to the largest key, so such colliders sort last and tie with one another.
uint64_t OrderKey(const Collider2D* c) { return c->Sequence() ? c->Sequence() : UINT64_MAX; }

bool ByCreation(const Collider2D* a, const Collider2D* b) { return OrderKey(a) < OrderKey(b); }

// Compares sine and cosine rather than angles, so poses a full turn apart count as equal.
bool SameTransform(const b2Transform& a, const b2Transform& b) {
    return std::fabs(a.p.x - b.p.x) < REL_EPSILON && std::fabs(a.p.y - b.p.y) < REL_EPSILON &&
           std::fabs(a.q.s - b.q.s) < REL_EPSILON && std::fabs(a.q.c - b.q.c) < REL_EPSILON;
}

// Our own overlap pass handles triggers; Box2D only resolves solid contacts.
class SolidOnlyFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // The base class still applies Box2D's category, mask and group rules to two solid
        // fixtures.
        return !a->IsSensor() && !b->IsSensor() && b2ContactFilter::ShouldCollide(a, b);
    }
};

template <class Fn>
class QueryCallback : public b2QueryCallback {
public:
    explicit QueryCallback(Fn& fn) : _fn(fn) {}
    bool ReportFixture(b2Fixture* fixture) override {
        // The cast holds because Rebuild stores the collider's address in each fixture it creates.
        _fn(reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer));
        // True tells Box2D to go on with the search; false would end it at the first fixture.
        return true;
    }

private:
    Fn& _fn;
};

// Whether two pieces overlap, exactly as b2TestOverlap decides; the placed pieces settle the
// clear cases without it.
bool PiecesOverlap(const ColliderPiece& a, const PlacedPiece& placedA, const b2Transform& xfA,
                   const ColliderPiece& b, const PlacedPiece& placedB, const b2Transform& xfB) {
    switch (PlacedPiece::QuickPaths ? placedA.Test(placedB) : QuickOverlap::Unsure) {
        case QuickOverlap::Apart: return false;
        case QuickOverlap::Overlapping: return true;
        // An unsure answer goes on to the Box2D test, as does each pair when the quick paths are
        // off.
        case QuickOverlap::Unsure: break;
    }
    return b2TestOverlap(a.Shape(), 0, b.Shape(), 0, xfA, xfB);
}

// Whether Box2D's tree query for `box` reports the fixture: whether the fattened bounds it
// keeps for one of the fixture's proxies touch the box. Box2D keeps the proxies protected; a
// member pointer formed through a derived class reads them.
struct FixtureProxies : b2Fixture {
    static bool TreeReports(const b2Fixture& f, const b2BroadPhase& tree, const b2AABB& box) {
        const b2FixtureProxy* proxies = f.*(&FixtureProxies::m_proxies);
        const int32 count = f.*(&FixtureProxies::m_proxyCount);
        for (int32 i = 0; i < count; ++i)
            if (b2TestOverlap(tree.GetFatAABB(proxies[i].proxyId), box)) return true;
        return false;
    }
};

bool InLayers(const Collider2D& c, uint32_t mask) { return (Layers::Mask(c.GetNode().Layer()) & mask) != 0; }

// A side of a trigger pair that is being torn down gets no callbacks.
bool GoingAway(const Node& n) {
    // The root is checked too, because while a whole tree is torn down a node below may not be
    // marked itself.
    return n.IsDying() || n.IsDestroyPending() || const_cast<Node&>(n).Root()->IsDying();
}

}  // namespace

// Holds the Box2D world, the registered components and the scratch memory. The component lists are
// raw pointers, so components must be removed here before they are destroyed.
struct Physics2D::Impl {
    // Holds handles instead of raw pointers, because a callback may destroy a collider before its
    // later events are sent.
    struct Event {
        bool Enter;
        Ref<Collider2D> A, B;  // A created first
    };

    explicit Impl(World& w) : OwnerWorld(w), Box(b2Vec2(0, -9.81f)) { Box.SetContactFilter(&Filter); }

    World& OwnerWorld;
    int Hook = 0;
    // Declared before Box, so it is destroyed after the world that points to it.
    SolidOnlyFilter Filter;
    b2World Box;
    // Frame time not yet spent on fixed steps.
    double Accumulator = 0;
    uint64_t Steps = 0;
    // Raised for each query; a collider carrying the current value has been reported already.
    uint64_t QueryStamp = 0;
    // Raised for each trigger pass; a collider carrying the current value has had its pairs
    // settled in it.
    uint64_t PassStamp = 0;
    // Each collider stores its position here as Index, which lets Forget remove it without a
    // search. Removal changes the order, so nothing may rely on it.
    std::vector<Collider2D*> Colliders;
    std::vector<Rigidbody2D*> Bodies;
    std::vector<Collider2D*> DirtyList;
    // Scratch lists of the trigger pass, kept to reuse their memory.
    std::vector<Collider2D*> Passing, Found, Previous;
    std::vector<Event> Events;
    TriggerSweep Sweep;
    struct EventKey {
        bool Enter;
        uint64_t A, B;  // creation order of the pair's sides
        size_t Index;   // in the order made
    };
    std::vector<EventKey> EventKeys;
    std::vector<Event> SortedEvents;

    static ColliderState& S(const Collider2D& c) { return c.State(); }

    // The flag keeps a collider from entering the list twice, however often it changes before the
    // next pass.
    void MarkDirty(Collider2D& c) {
        ColliderState& s = S(c);
        if (!s.Dirty) {
            s.Dirty = true;
            DirtyList.push_back(&c);
        }
    }

    static bool Moves(const Collider2D& c) {
        const Rigidbody2D* b = S(c).Body;
        return b && b->BodyType() != RigidbodyType2D::Static;
    }

    // A pair needs at least one trigger and at least one side on a body that is not static, and
    // the two must not share a body. Two colliders without bodies are turned away by the second
    // test.
    static bool Qualifies(const Collider2D& a, const Collider2D& b) {
        if (!a.IsTrigger() && !b.IsTrigger()) return false;
        if (!Moves(a) && !Moves(b)) return false;
        return !(S(a).Body && S(a).Body == S(b).Body);
    }

    static bool ShapesOverlap(const Collider2D& first, const Collider2D& second) {
        // Always tested in creation order so both sides of a pair agree.
        const Collider2D& a = ByCreation(&first, &second) ? first : second;
        const Collider2D& b = &a == &first ? second : first;
        const ColliderState& sa = S(a);
        const ColliderState& sb = S(b);
        // Cheap rejection on exact bounds before the piece-by-piece tests; both sides must have
        // been refreshed, as Sync does.
        if (!b2TestOverlap(sa.Aabb, sb.Aabb)) return false;
        const auto& pieces = sa.Shapes.Pieces;
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t j = 0; j < sb.Shapes.Pieces.size(); ++j)
                if (PiecesOverlap(pieces[i], sa.Placed[i], sa.Xf, sb.Shapes.Pieces[j], sb.Placed[j], sb.Xf))
                    return true;
        return false;
    }

    static_assert(std::is_final_v<Rigidbody2D>, "FindBody compares types instead of casting");
    Rigidbody2D* FindBody(const Collider2D& c) const {
        // Takes the nearest body that already exists in Box2D, since Rebuild needs its transform.
        // A body still waiting for creation is passed over, and CreateBody flags the colliders
        // below it for a rebuild.
        for (const Node* n = c.NodePtr(); n; n = n->Parent())
            for (const auto& component : n->Components()) {
                // The class is final: comparing the type is the cast, without its walk.
                if (component->IsDestroyPending() || typeid(*component) != typeid(Rigidbody2D)) continue;
                auto* body = static_cast<Rigidbody2D*>(component.get());
                if (body->_state->Owner && body->_state->Body) return body;
            }
        return nullptr;
    }

    // Destroying a collider's own static body frees its fixtures with it. On a shared body just
    // this collider's fixtures go, since other colliders may hang there too.
    void DestroyFixtures(Collider2D& c) {
        ColliderState& s = S(c);
        if (s.OwnBody) {
            Box.DestroyBody(s.OwnBody);
            s.OwnBody = nullptr;
        } else if (!s.Fixtures.empty()) {
            b2Body* body = s.Fixtures.front()->GetBody();
            for (b2Fixture* f : s.Fixtures) body->DestroyFixture(f);
            // Removing fixtures makes Box2D recompute the mass, which can leave the body massless.
            EnsureMass(body);
        }
        s.Fixtures.clear();
        s.Body = nullptr;
    }

    // Expects RefreshShapes to have run, because it reads the cached pose and pieces. The old
    // fixtures go first, while s.Body and OwnBody still describe where they hang.
    void Rebuild(Collider2D& c, Rigidbody2D* body) {
        DestroyFixtures(c);
        ColliderState& s = S(c);
        s.Body = body;
        s.NeedsRebuild = false;
        b2Body* target = nullptr;
        if (body) {
            target = body->_state->Body;
            // The collider's pose as seen from the body: with an unrotated body at (3,0) and a
            // collider at (5,1) this is (2,1). Vertices are moved by it, since fixtures live in
            // the body's frame.
            s.Rel = b2MulT(target->GetTransform(), s.Xf);
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = s.Xf.p;
            def.angle = s.Xf.q.GetAngle();
            def.userData.pointer = 0;
            s.OwnBody = target = Box.CreateBody(&def);
            // The static body is created at the collider's own pose, so the pieces need no shift.
            s.Rel.SetIdentity();
        }
        for (const ColliderPiece& piece : s.Shapes.Pieces) {
            b2FixtureDef def;
            def.isSensor = c.IsTrigger();
            // Triggers add no mass; solid pieces weigh in proportion to their area.
            def.density = c.IsTrigger() ? 0.0f : 1.0f;
            def.friction = DEFAULT_FRICTION;
            def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
            if (piece.IsCircle) {
                // The cached piece stays in the collider's frame, so a copy is moved.
                // CreateFixture clones the shape, so this local may go out of scope afterwards.
                b2CircleShape circle = piece.Circle;
                circle.m_p = b2Mul(s.Rel, piece.Circle.m_p);
                def.shape = &circle;
                s.Fixtures.push_back(target->CreateFixture(&def));
            } else {
                b2PolygonShape poly = piece.Polygon;
                for (int i = 0; i < poly.m_count; ++i) {
                    poly.m_vertices[i] = b2Mul(s.Rel, piece.Polygon.m_vertices[i]);
                    // Normals are directions, so they get the rotation without the offset.
                    poly.m_normals[i] = b2Mul(s.Rel.q, piece.Polygon.m_normals[i]);
                }
                poly.m_centroid = b2Mul(s.Rel, piece.Polygon.m_centroid);
                // Solid shapes keep Box2D's skin so resting contacts stay stable.
                poly.m_radius = c.IsTrigger() ? 0.0f : b2_polygonRadius;
                def.shape = &poly;
                s.Fixtures.push_back(target->CreateFixture(&def));
            }
        }
        EnsureMass(target);
    }

    // Box2D works in radians while nodes and the component use degrees, hence the conversions. The
    // component's stored velocities seed the new body.
    void CreateBody(Rigidbody2D& rb) {
        BodyState& s = *rb._state;
        Node& n = rb.GetNode();
        const Vec3 p = n.Position();
        b2BodyDef def;
        def.type = ToBox2D(rb._type);
        def.position.Set(p.x, p.y);
        def.angle = n.Rotation() * DEG_TO_RAD;
        def.linearVelocity.Set(rb._velocity.x, rb._velocity.y);
        def.angularVelocity = rb._angularVelocity * DEG_TO_RAD;
        def.gravityScale = rb._gravityScale;
        def.fixedRotation = rb._freezeRotation;
        def.angularDamping = 0.05f;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
        s.Body = Box.CreateBody(&def);
        EnsureMass(s.Body);
        // Recording the starting pose keeps the next Sync from seeing it as a move made by game
        // code.
        s.LastPosition = def.position;
        s.LastAngle = def.angle;
        s.Version = n.TransformVersion();
        // Colliders below now hang on this body.
        n.VisitSubtree([](Node& m) {
            for (auto* c : m.GetComponents<Collider2D>())
                if (S(*c).Owner) S(*c).NeedsRebuild = true;
        });
    }

    // Brings Box2D in line with the nodes. Bodies come first, because a collider's fixtures are
    // placed relative to its body's current transform. Unchanged transform versions make a
    // repeated call cheap.
    void Sync() {
        for (Rigidbody2D* rb : Bodies) {
            BodyState& s = *rb->_state;
            if (!s.Body) { CreateBody(*rb); continue; }
            Node& n = rb->GetNode();
            if (n.TransformVersion() == s.Version) continue;
            const Vec3 p = n.Position();
            const float angle = n.Rotation() * DEG_TO_RAD;
            // The version can change while the pose stays the same; calling SetTransform then
            // would be wasted work.
            if (p.x != s.LastPosition.x || p.y != s.LastPosition.y || angle != s.LastAngle) {
                s.Body->SetTransform(b2Vec2(p.x, p.y), angle);
                s.LastPosition.Set(p.x, p.y);
                s.LastAngle = angle;
            }
            s.Version = n.TransformVersion();
        }
        for (Collider2D* c : Colliders) {
            ColliderState& s = S(*c);
            const Node& n = c->GetNode();
            if (!s.NeedsRebuild && n.TransformVersion() == s.SyncedVersion) continue;
            const bool reshaped = c->RefreshShapes();
            Rigidbody2D* body = FindBody(*c);
            // Rebuilds when the fixtures themselves are out of date. A collider carried along by
            // its body needs nothing: if the body goes from x 3 to 4 and the collider from 5 to 6,
            // the offset is still 2.
            if (s.NeedsRebuild || reshaped || body != s.Body) {
                Rebuild(*c, body);
            } else if (s.OwnBody) {
                s.OwnBody->SetTransform(s.Xf.p, s.Xf.q.GetAngle());
            } else if (body && !SameTransform(b2MulT(body->_state->Body->GetTransform(), s.Xf), s.Rel)) {
                Rebuild(*c, body);  // moved relative to its body
            }
            s.SyncedVersion = n.TransformVersion();
            // Marked even when the fixtures were kept, because the world pose has changed and
            // contacts may have too.
            MarkDirty(*c);
        }
    }

    // Copies simulated poses to the nodes. Static and sleeping bodies are skipped because the step
    // did not move them.
    void WriteBack() {
        for (Rigidbody2D* rb : Bodies) {
            BodyState& s = *rb->_state;
            if (!s.Body || s.Body->GetType() == b2_staticBody || !s.Body->IsAwake()) continue;
            const b2Vec2 p = s.Body->GetPosition();
            const float angle = s.Body->GetAngle();
            if (p == s.LastPosition && angle == s.LastAngle) continue;
            Node& n = rb->GetNode();
            // Box2D knows no depth, so the node keeps its own z.
            n.SetPosition({p.x, p.y, n.Position().z});
            if (angle != s.LastAngle) n.SetRotation(angle * RAD_TO_DEG);
            // Brings the node up to date before its version is read, so a later move gives a
            // different version.
            n.WorldMatrix();
            // Storing the new version stops the next Sync from pushing this same pose back into
            // Box2D.
            s.Version = n.TransformVersion();
            s.LastPosition = p;
            s.LastAngle = angle;
        }
    }

    template <class Fn>
    void Query(const b2AABB& box, Fn&& fn) {
        // The callback runs once per fixture, so the stamp reduces the hits to one call per
        // collider.
        const uint64_t stamp = ++QueryStamp;
        auto visit = [&](Collider2D* c) {
            ColliderState& s = S(*c);
            if (s.QueryStamp == stamp) return;  // a collider of several pieces
            s.QueryStamp = stamp;
            fn(*c);
        };
        QueryCallback<decltype(visit)> cb(visit);
        Box.QueryAABB(&cb, box);
    }

    static bool Has(const std::vector<Collider2D*>& list, const Collider2D* c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    }

    // A contact is stored on both sides; removing just one would leave the other with a stale
    // pointer.
    static void Unlink(Collider2D& a, Collider2D& b) {
        std::erase(S(a).Partners, &b);
        std::erase(S(b).Partners, &a);
    }

    static Event MakeEvent(bool enter, Collider2D& x, Collider2D& y) {
        return ByCreation(&x, &y) ? Event{enter, &x, &y} : Event{enter, &y, &x};
    }

    // Whether the tree query for `box` would report the collider (through any of its fixtures).
    bool TreeReports(const Collider2D& c, const b2AABB& box) const {
        const b2BroadPhase& tree = Box.GetContactManager().m_broadPhase;
        for (const b2Fixture* f : S(c).Fixtures)
            if (FixtureProxies::TreeReports(*f, tree, box)) return true;
        return false;
    }

    // Whether this pass finds neighbours in the sorted bounds instead of querying Box2D's tree
    // once per collider: when many colliders moved. The sorted bounds give every collider
    // whose exact bounds touch (which ShapesOverlap requires first), and of those the pass
    // keeps the ones the tree would report, so both find the same pairs. Colliders never
    // placed in a live world (creation order 0) would make the order of their events depend
    // on the search, so with them the tree is used.
    bool UseSweep(size_t moved) {
        // Sweeps once at least an eighth of the colliders moved: with 80 registered, 10 moved ones
        // use the sweep and 9 use the tree.
        if (!PlacedPiece::QuickPaths || moved * 8 < Colliders.size()) return false;
        Sweep.Clear();
        for (Collider2D* c : Colliders) {
            const ColliderState& s = S(*c);
            if (s.Shapes.Pieces.empty()) continue;
            if (c->Sequence() == 0) return false;
            Sweep.Add(s.Aabb, c);
        }
        return Sweep.Build();
    }

    // Finds what each changed collider overlaps now and compares that with its stored partners: a
    // partner no longer found gives an exit, a find not yet stored gives an enter. Colliders that
    // did not change are met only as the other side of a pair. Partner lists are updated here,
    // before any callback runs.
    void TriggerPass(std::vector<Event>& events) {
        const uint64_t pass = ++PassStamp;
        std::vector<Collider2D*>& dirty = Passing;
        // The swap hands the list over and gives DirtyList the buffer of the previous pass, whose
        // old entries must then be cleared.
        dirty.swap(DirtyList);
        DirtyList.clear();
        std::sort(dirty.begin(), dirty.end(), ByCreation);
        std::vector<Collider2D*>& found = Found;
        const bool sweep = UseSweep(dirty.size());
        for (Collider2D* a : dirty) {
            ColliderState& sa = S(*a);
            sa.Dirty = false;
            found.clear();
            if (!sa.Shapes.Pieces.empty()) {
                auto consider = [&](Collider2D& b) {
                    // When both sides changed, the one handled first settles the pair; the stamp
                    // keeps the second from reporting it again.
                    if (&b == a || S(b).PassStamp == pass) return;  // that pair is settled already
                    if (S(b).Shapes.Pieces.empty() || !Qualifies(*a, b) || !ShapesOverlap(*a, b)) return;
                    found.push_back(&b);
                };
                if (sweep) {
                    Sweep.Visit(sa.Aabb, [&](Collider2D& b) {
                        // The sweep can offer colliders whose fattened tree bounds miss the box;
                        // dropping them gives the same pairs as the tree search.
                        if (TreeReports(b, sa.Aabb)) consider(b);
                    });
                } else {
                    Query(sa.Aabb, consider);
                }
            }
            // Iterates over a copy, because Unlink erases from the partner list itself.
            Previous.assign(sa.Partners.begin(), sa.Partners.end());
            for (Collider2D* p : Previous) {
                // A partner already stamped in this pass has checked the pair from its own side.
                if (S(*p).PassStamp == pass || Has(found, p)) continue;
                Unlink(*a, *p);
                events.push_back(MakeEvent(false, *a, *p));
            }
            for (Collider2D* b : found) {
                if (Has(sa.Partners, b)) continue;
                sa.Partners.push_back(b);
                S(*b).Partners.push_back(a);
                events.push_back(MakeEvent(true, *a, *b));
            }
            sa.PassStamp = pass;
        }
        SortEvents(events);
    }

    // Exits first, each group by (earlier collider, later collider) creation order, ties in the
    // order made: keys are sorted, not the events with their handles.
    void SortEvents(std::vector<Event>& events) {
        std::vector<EventKey>& keys = EventKeys;
        keys.clear();
        for (size_t i = 0; i < events.size(); ++i)
            keys.push_back({events[i].Enter, OrderKey(events[i].A.Get()), OrderKey(events[i].B.Get()), i});
        std::sort(keys.begin(), keys.end(), [](const EventKey& x, const EventKey& y) {
            if (x.Enter != y.Enter) return !x.Enter;
            if (x.A != y.A) return x.A < y.A;
            if (x.B != y.B) return x.B < y.B;
            // std::sort does not keep equal elements in order, so the original index decides ties.
            return x.Index < y.Index;
        });
        std::vector<Event>& sorted = SortedEvents;
        sorted.clear();
        for (const EventKey& k : keys) sorted.push_back(std::move(events[k.Index]));
        // The caller's vector gets the sorted events, and its old buffer is kept for the next
        // sort.
        events.swap(sorted);
        sorted.clear();
    }

    // Calls the enter or exit method on the components of self's node, passing the other collider.
    // Sides being destroyed are skipped.
    static void Send(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter) {
        Collider2D* me = self.Get();
        if (!me || !other) return;
        if (me->IsDying() || me->IsDestroyPending()) return;  // a destroyed collider's own side hears nothing
        Node* node = me->NodePtr();
        if (!node || GoingAway(*node)) return;
        // Handles to the components are gathered first, because a callback may add or remove
        // components on the node while the loop runs.
        std::vector<Ref<Component>> receivers;
        receivers.reserve(node->Components().size());
        for (auto& c : node->Components()) receivers.emplace_back(c.get());
        for (auto& ref : receivers) {
            Component* r = ref.Get();
            Collider2D* o = other.Get();
            // Checked before each call: once a callback has destroyed either collider, the
            // remaining receivers hear nothing.
            if (!o || !self) return;
            if (!r || r->IsDestroyPending() || r->IsDying()) continue;
            if (enter) r->OnTriggerEnter2D(*o);
            else r->OnTriggerExit2D(*o);
        }
    }

    static void Deliver(const std::vector<Event>& events) {
        for (const Event& e : events) {
            Collider2D* a = e.A.Get();
            Collider2D* b = e.B.Get();
            if (!a || !b) continue;
            // An earlier callback may have ended this contact already.
            if (e.Enter && !Has(S(*a).Partners, b)) continue;
            Send(e.A, e.B, e.Enter);
            Send(e.B, e.A, e.Enter);
        }
    }

    // One complete step. The first Sync carries game code's moves into Box2D; the second refreshes
    // the collider shapes after WriteBack, so the trigger pass sees the poses the step produced.
    void FixedStep() {
        Sync();
        // The numbers are Box2D's velocity and position iterations per step.
        Box.Step(FIXED_STEP, 8, 3);
        WriteBack();
        Sync();
        // Callbacks may step again (or query): they get lists of their own.
        std::vector<Event> events = std::move(Events);
        events.clear();
        TriggerPass(events);
        // Counted before delivery, so a callback reading the step count sees this step included.
        ++Steps;
        Deliver(events);
        events.clear();
        // Hands the buffer back so that the next step can reuse its memory.
        Events = std::move(events);
    }

    void OnFrame() {
        // Frame time is saved up and spent in whole steps: 2.5 steps' worth runs two and leaves
        // half a step for the next frame.
        Accumulator += OwnerWorld.Clock().DeltaTime;
        int steps = 0;
        // The small allowance keeps rounding in the sum from delaying a step that is due.
        while (Accumulator + 1e-9 >= FIXED_STEP) {
            if (steps == MAX_STEPS_PER_FRAME) {
                Accumulator = 0;  // too far behind: drop the backlog rather than spiral
                break;
            }
            // Taken off before the step runs, so callbacks inside it find the time already spent.
            Accumulator -= FIXED_STEP;
            FixedStep();
            ++steps;
        }
    }

    // Removes the collider from the lists and from Box2D without touching its partners, so callers
    // must unlink those first.
    void Forget(Collider2D& c) {
        ColliderState& s = S(c);
        if (s.Dirty) std::erase(DirtyList, &c);
        s.Dirty = false;
        DestroyFixtures(c);
        const size_t i = s.Index;
        if (i < Colliders.size() && Colliders[i] == &c) {
            // The last collider fills the gap and learns its new index: removing B from A, B, C, D
            // leaves A, D, C.
            Colliders[i] = Colliders.back();
            S(*Colliders[i]).Index = i;
            Colliders.pop_back();
        }
        s.Owner = nullptr;
        // Leaves the state ready for registration with this or another world, where the next sync
        // builds new fixtures.
        s.NeedsRebuild = true;
        s.SyncedVersion = ColliderState::NEVER;
    }
};

// Becomes the current world and remembers the one before it, which the destructor puts back.
Physics2D::Physics2D(World& world) : _impl(std::make_unique<Impl>(world)), _previous(_current) {
    _current = this;
    _impl->Hook = world.AddPhaseHook(FramePhase::Physics, [this] { _impl->OnFrame(); });
    // Components enabled before the physics world existed.
    for (auto* b : world.FindObjectsOfType<Rigidbody2D>()) AddBody(*b);
    for (auto* c : world.FindObjectsOfType<Collider2D>()) AddCollider(*c);
}

Physics2D::~Physics2D() {
    _impl->OwnerWorld.RemovePhaseHook(_impl->Hook);
    // The components can outlive this world, and its Box2D objects are freed with _impl. Their
    // pointers are therefore cleared here, and contacts end without exit events.
    for (Collider2D* c : _impl->Colliders) {
        ColliderState& s = c->State();
        s.Owner = nullptr;
        s.OwnBody = nullptr;
        s.Body = nullptr;
        s.Fixtures.clear();
        s.Partners.clear();
        s.Dirty = false;
        s.NeedsRebuild = true;
        s.SyncedVersion = ColliderState::NEVER;
    }
    for (Rigidbody2D* b : _impl->Bodies) {
        // Read before the body pointer is cleared, so the component keeps its last motion for a
        // body created later.
        b->_velocity = b->Velocity();
        b->_angularVelocity = b->AngularVelocity();
        b->_state->Owner = nullptr;
        b->_state->Body = nullptr;
    }
    // If another world has become current since, it is left in place.
    if (_current == this) _current = _previous;
}

Vec2 Physics2D::Gravity() const {
    const b2Vec2 g = _impl->Box.GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 gravity) { _impl->Box.SetGravity(b2Vec2(gravity.x, gravity.y)); }

void Physics2D::SyncTransforms() { _impl->Sync(); }

// Runs one step at once, without using or changing the saved-up frame time.
void Physics2D::Step() { _impl->FixedStep(); }

uint64_t Physics2D::StepCount() const { return _impl->Steps; }

size_t Physics2D::ColliderCount() const { return _impl->Colliders.size(); }

void Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask, std::vector<Collider2D*>& out) {
    // Cleared before the input check, so a point that is not finite yields an empty list, not old
    // results.
    out.clear();
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    // Picks up nodes moved and colliders added since the last step.
    _impl->Sync();
    const b2Vec2 p(point.x, point.y);
    b2AABB box;
    box.lowerBound = box.upperBound = p;
    // The tree works with fattened bounds and can report near misses, so the pieces are tested
    // exactly here.
    _impl->Query(box, [&](Collider2D& c) {
        if (!InLayers(c, layerMask)) return;
        const ColliderState& s = c.State();
        for (const ColliderPiece& piece : s.Shapes.Pieces)
            if (piece.Shape()->TestPoint(s.Xf, p)) { out.push_back(&c); return; }
    });
    // The tree's order depends on its internal layout; sorting makes the results repeatable.
    std::sort(out.begin(), out.end(), ByCreation);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    OverlapPointAll(point, layerMask, out);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    auto hits = OverlapPointAll(point, layerMask);
    // When several colliders contain the point, the one created first wins.
    return hits.empty() ? nullptr : hits.front();
}

void Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask,
                              std::vector<Collider2D*>& out) {
    out.clear();
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(size.x) ||
        !std::isfinite(size.y) || !std::isfinite(angleDeg))
        return;
    _impl->Sync();
    // A box of zero size still finds what contains its centre.
    b2PolygonShape query;
    query.SetAsBox(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f);
    // Without the skin the query has its exact size, like the cached collider pieces.
    query.m_radius = 0;
    const b2Transform xf(b2Vec2(center.x, center.y), b2Rot(angleDeg * DEG_TO_RAD));
    b2AABB box;
    // The search uses the upright bounds of the rotated box, which are larger than the box itself;
    // PiecesOverlap then decides on the true shape.
    query.ComputeAABB(&box, xf, 0);
    ColliderPiece piece;
    piece.Polygon = query;
    PlacedPiece placed;
    placed.Place(piece, xf);
    _impl->Query(box, [&](Collider2D& c) {
        if (!InLayers(c, layerMask)) return;
        const ColliderState& s = c.State();
        for (size_t i = 0; i < s.Shapes.Pieces.size(); ++i)
            if (PiecesOverlap(piece, placed, xf, s.Shapes.Pieces[i], s.Placed[i], s.Xf)) { out.push_back(&c); return; }
    });
    std::sort(out.begin(), out.end(), ByCreation);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    OverlapBoxAll(center, size, angleDeg, layerMask, out);
    return out;
}

// Only registers the collider. Its fixtures appear at the next Sync, and a collider that already
// has an owner is left alone.
void Physics2D::AddCollider(Collider2D& c) {
    ColliderState& s = c.State();
    if (s.Owner) return;
    s.Owner = this;
    s.Index = _impl->Colliders.size();
    s.NeedsRebuild = true;
    s.SyncedVersion = ColliderState::NEVER;
    _impl->Colliders.push_back(&c);
}

void Physics2D::RemoveCollider(Collider2D& c) {
    ColliderState& s = c.State();
    if (s.Owner != this) return;
    // Its contacts end now, on both sides (only the other side when it is being destroyed).
    std::vector<Impl::Event> exits;
    // Loops over a copy, since Unlink shortens the original list.
    for (Collider2D* p : std::vector<Collider2D*>(s.Partners)) {
        Impl::Unlink(c, *p);
        exits.push_back(Impl::MakeEvent(false, c, *p));
    }
    std::sort(exits.begin(), exits.end(), [](const Impl::Event& x, const Impl::Event& y) {
        return OrderKey(x.A.Get()) < OrderKey(y.A.Get()) ||
               (OrderKey(x.A.Get()) == OrderKey(y.A.Get()) && OrderKey(x.B.Get()) < OrderKey(y.B.Get()));
    });
    // The collider is fully removed before callbacks run; they may enable it again or destroy it,
    // so it is not touched after delivery.
    _impl->Forget(c);
    Impl::Deliver(exits);
}

// The path taken by the collider's destructor: contacts are unlinked without events, because
// callbacks must not reach a half-destroyed object.
void Physics2D::DropCollider(Collider2D& c) {
    ColliderState& s = c.State();
    if (s.Owner != this) return;
    for (Collider2D* p : std::vector<Collider2D*>(s.Partners)) Impl::Unlink(c, *p);
    _impl->Forget(c);
}

void Physics2D::ColliderChanged(Collider2D& c) {
    // Just sets a flag, so several changes before the next Sync cost one rebuild.
    if (c.State().Owner == this) c.State().NeedsRebuild = true;
}

void Physics2D::AddBody(Rigidbody2D& b) {
    if (b._state->Owner) return;
    b._state->Owner = this;
    b._state->Body = nullptr;  // created at the next sync
    _impl->Bodies.push_back(&b);
}

// Colliders on the body stay registered. The next Sync hangs them on another body further up or on
// a static body of their own, and the following trigger pass re-checks their contacts.
void Physics2D::RemoveBody(Rigidbody2D& b) {
    BodyState& s = *b._state;
    if (s.Owner != this) return;
    if (s.Body) {
        for (Collider2D* c : _impl->Colliders)
            if (c->State().Body == &b) {
                // Must come before DestroyBody, which frees the fixtures and would leave dangling
                // pointers in the colliders.
                _impl->DestroyFixtures(*c);
                c->State().NeedsRebuild = true;
            }
        _impl->Box.DestroyBody(s.Body);
    }
    std::erase(_impl->Bodies, &b);
    s.Body = nullptr;
    s.Owner = nullptr;
    s.Version = UINT64_MAX;
}

// Queues the body's colliders for the next trigger pass without rebuilding their fixtures.
void Physics2D::BodyChanged(Rigidbody2D& b) {
    // Whether its colliders pair with static ones may have changed.
    for (Collider2D* c : _impl->Colliders)
        if (c->State().Body == &b) _impl->MarkDirty(*c);
}

}  // namespace engine
