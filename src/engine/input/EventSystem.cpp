/*
 * Runs the pointer for one world: a press is tested against the interface first and, if nothing
 * there blocks it, against the colliders. The handler found is held by reference until the
 * release, so drags and the release follow the press rather than whatever lies under the pointer
 * by then. Process picks the target, builds the event and delivers it in that order, because the
 * event carries the target's node.
 */
#include "engine/input/EventSystem.h"

#include "engine/input/PointerInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// The first enabled pointer handler on the node or, failing that, its nearest ancestor.
Component* HandlerAt(Node* node) {
    for (Node* n = node; n; n = n->Parent())
        for (auto& c : n->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<IPointerHandler*>(c.get())) return c.get();
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(World& world) : _previous(_current), _world(world) {
    _current = this;
    PointerInput::Reset();
    _hook = world.AddPhaseHook(FramePhase::Input, [this] { Process(); });
}

EventSystem::~EventSystem() {
    _world.RemovePhaseHook(_hook);
    if (_current == this) _current = _previous;
}

std::vector<UiHit> EventSystem::RaycastUi(Vec2 screen) const {
    if (!_raycaster) return {};
    return _raycaster->RaycastAll(screen);
}

bool EventSystem::IsPointerOverUI() const { return !RaycastUi(PointerInput::Position()).empty(); }

Component* EventSystem::PickUi(Vec2 screen, bool& blocked) const {
    blocked = false;
    for (const UiHit& hit : RaycastUi(screen)) {
        if (!hit.BlocksPointer || !hit.Element) continue;
        // Set before the handler search, so a null result with blocked true tells Process to leave
        // the world alone.
        blocked = true;
        return HandlerAt(hit.Element);
    }
    return nullptr;
}

Component* EventSystem::PickWorld(Vec2 screen) const {
    Camera* cam = Camera::Main();
    Physics2D* physics = Physics2D::Current();
    if (!cam || !physics) return nullptr;
    const Vec3 world = cam->ScreenToWorldPoint(Vec3(screen, 0));
    Component* best = nullptr;
    int bestOrder = 0;
    float bestZ = 0;
    const uint32_t pickable = cam->CullingMask & ~Layers::Mask(Layers::IGNORE_RAYCAST);
    for (Collider2D* collider : physics->OverlapPointAll(world.XY(), pickable)) {
        Component* handler = HandlerAt(collider->NodePtr());
        // Several colliders may lead to the same handler, which needs judging only once.
        if (!handler || handler == best) continue;
        const Node& node = handler->GetNode();
        const int order = _sortingOrder ? _sortingOrder(node) : 0;
        const float z = node.Position().z;
        // Sorting order decides before depth: order 5 at z 0 beats order 3 at z -10. With both at
        // order 5, z -1 beats z 0, and a full tie goes to the higher Sequence. This makes the
        // winner independent of the order in which physics lists the colliders.
        const bool better = !best || order > bestOrder || (order == bestOrder && z < bestZ) ||
                            (order == bestOrder && z == bestZ && handler->Sequence() > best->Sequence());
        if (better) {
            best = handler;
            bestOrder = order;
            bestZ = z;
        }
    }
    return best;
}

IPointerHandler* EventSystem::LiveHandler(const Ref<Component>& target) {
    Component* c = target.Get();
    if (!c || !c->IsActiveAndEnabled()) return nullptr;
    return dynamic_cast<IPointerHandler*>(c);
}

void EventSystem::Deliver(const std::function<void(IPointerHandler&)>& fn) {
    if (IPointerHandler* h = LiveHandler(_pressTarget)) fn(*h);
    // The loop walks a copy, so a callback that causes _pressSiblings to change cannot invalidate
    // the iteration.
    const auto siblings = _pressSiblings;
    for (const auto& ref : siblings)
        if (IPointerHandler* h = LiveHandler(ref)) fn(*h);
}

PointerEvent EventSystem::MakeEvent() const {
    PointerEvent e;
    e.Position = PointerInput::Position();
    e.Delta = PointerInput::Delta();
    e.PressPosition = PointerInput::PressPosition();
    if (Camera* cam = Camera::Main()) e.WorldPosition = cam->ScreenToWorldPoint(Vec3(e.Position, 0));
    if (Component* c = _pressTarget.Get()) e.PressTarget = c->NodePtr();
    return e;
}

void EventSystem::Process() {
    PointerInput::AdvanceFrame();
    if (PointerInput::WentDown()) {
        bool blocked = false;
        Component* target = PickUi(PointerInput::PressPosition(), blocked);
        // Cleared on every press, so one taken by the interface never reaches siblings left from
        // an earlier world press.
        _pressSiblings.clear();
        if (!blocked) {
            target = PickWorld(PointerInput::PressPosition());
            if (target)
                for (auto& c : target->GetNode().Components())
                    if (c.get() != target && c->IsActiveAndEnabled() && dynamic_cast<IPointerHandler*>(c.get()))
                        _pressSiblings.emplace_back(c.get());
        }
        // Must come before MakeEvent, which reads _pressTarget; a null target also drops the
        // previous one.
        _pressTarget.Reset(target);
        const PointerEvent e = MakeEvent();
        Deliver([&](IPointerHandler& h) { h.OnPointerDown(e); });
        return;
    }
    if (PointerInput::IsHeld()) {
        const PointerEvent e = MakeEvent();
        Deliver([&](IPointerHandler& h) { h.OnPointerDrag(e); });
        return;
    }
    if (PointerInput::WentUp()) {
        const Vec2 d = PointerInput::Delta();
        const PointerEvent e = MakeEvent();
        // Movement in the release frame goes out as a last drag, so the handler knows the final
        // position before OnPointerUp.
        if (d.x != 0 || d.y != 0) Deliver([&](IPointerHandler& h) { h.OnPointerDrag(e); });
        Deliver([&](IPointerHandler& h) { h.OnPointerUp(e); });
        _pressTarget.Reset();
        _pressSiblings.clear();
    }
}

}  // namespace engine
