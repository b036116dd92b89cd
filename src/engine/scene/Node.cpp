/*
 * Keeps a tree of nodes consistent while nodes are moved, switched and transformed. A node owns
 * its children and components, and the current World owns the roots; moving a node hands its
 * unique_ptr from one list to another. RefreshActive then carries the new active and live state
 * down the subtree and fires component callbacks, which may change the tree themselves, so state
 * is checked again after them. Transform setters only mark the subtree dirty, and WorldMatrix
 * recomputes on demand.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

namespace engine {

Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
    // Children and components go with their node; handles to them empty at once.
    _children.clear();
    // Cleared after the children on purpose: left to member destruction, components would go first
    // because they are declared later.
    _components.clear();
}

const std::string& Node::LayerName() const { return Layers::LayerToName(_layer); }

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // A root has no parent to ask, so being live is enough for it to count as active above.
    const bool parentActive = _parent ? _parent->_activeInHierarchy : _live;
    RefreshActive(parentActive, _live);
}

void Node::RefreshActive(bool parentActive, bool parentLive) {
    // The old state is kept because callbacks are due only on a change, not on every refresh.
    const bool wasActive = _activeInHierarchy;
    const bool wasLive = _live;
    _live = parentLive;
    _activeInHierarchy = parentActive && _activeSelf && _live;
    World* world = World::Current();
    if (_live && !wasLive && world) world->OnBecameLive(*this);
    World::ActivationScope busy(*this);

    if (_activeInHierarchy && !wasActive) {
        // Walks by index and reads the size each time, because a callback may attach a component
        // and reallocate the vector.
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (c->IsDestroyPending()) continue;
            if (!c->_awoken) {
                c->_awoken = true;
                c->Awake();
                // The nested SetActive has already run its own refresh over the components and
                // children, so nothing is left to do here.
                if (!_activeInHierarchy) return;  // Awake deactivated us
            }
            if (c->_enabled && !c->_enabledCalled && world) {
                c->_enabledCalled = true;
                c->OnEnable();
                world->OnComponentAttached(*c);  // queue Start
                if (!_activeInHierarchy) return;
            }
        }
    } else if (!_activeInHierarchy && wasActive) {
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            // A component that never received OnEnable gets no OnDisable. The flag is cleared
            // before the call so that a nested change cannot deliver it twice.
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                c->OnDisable();
                if (world) world->NotifyDisabled(*c);
            }
        }
    }
    // Comes after the OnDisable calls, so components are switched off before the world is told
    // that the node left.
    if (!_live && wasLive && world) world->OnLeftLive(*this);
    if (_children.empty()) return;
    // A callback may move a child away (or bring one in, which refreshes itself); walk a
    // snapshot so one leaving does not make the next one be skipped.
    std::vector<Ref<Node>> children;
    children.reserve(_children.size());
    for (auto& c : _children) children.emplace_back(c.get());
    for (auto& ref : children)
        if (Node* child = ref.Get(); child && child->_parent == this) child->RefreshActive(_activeInHierarchy, _live);
}

Node* Node::Root() {
    Node* n = this;
    while (n->_parent) n = n->_parent;
    return n;
}

// Moves the owning pointer out of the parent's children or the world's roots, and returns null
// when neither holds the node. The active and live flags keep their old values until RefreshActive
// runs at the new place.
std::unique_ptr<Node> Node::Detach() {
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
        std::unique_ptr<Node> self = std::move(*it);
        siblings.erase(it);
        _parent = nullptr;
        MarkTransformDirty();
        return self;
    }
    if (World* world = World::Current()) {
        auto& roots = world->_roots;
        auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == this; });
        if (it != roots.end()) {
            std::unique_ptr<Node> self = std::move(*it);
            roots.erase(it);
            return self;
        }
    }
    return nullptr;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent == this || (parent && parent->IsDescendantOf(this))) return;  // would make a cycle
    // Read before Detach, while the old parent still contributes to the world values.
    const Vec3 worldPos = Position();
    const float worldRot = Rotation();
    const Vec3 worldScale = LossyScale();
    std::unique_ptr<Node> self = Detach();
    if (!self) return;  // not owned by a tree or a world: nothing to move
    Node* raw = self.get();
    if (parent) {
        parent->_children.push_back(std::move(self));
        raw->_parent = parent;
    } else if (World* world = World::Current()) {
        world->_roots.push_back(std::move(self));
    }
    // Detach marks only nodes that had a parent; a former root may still hold a clean matrix that
    // ignores the new one.
    raw->MarkTransformDirty();
    if (worldPositionStays) {
        const Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        // Divides the parent's part out: world scale 4 under a parent scale of 2 gives local 2,
        // and world rotation 90 under 30 gives 60. An axis the parent scales to zero gets 0
        // instead of a division by zero.
        raw->_localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                            ps.z != 0 ? worldScale.z / ps.z : 0};
        raw->_localRotation = worldRot - (parent ? parent->Rotation() : 0.0f);
        // Also marks the transform dirty, which covers the scale and rotation written directly
        // above.
        raw->SetPosition(worldPos);
    }
    if (World* world = World::Current()) world->OnMoved(*raw);
    // A scene root counts as live and active above, so its own _activeSelf decides.
    const bool live = parent ? parent->_live : true;
    const bool active = parent ? parent->_activeInHierarchy : true;
    raw->RefreshActive(active, live);
}

Node* Node::AddChild(std::unique_ptr<Node> child, bool worldPositionStays) {
    Node* raw = child.get();
    // The child must arrive without a parent, so its local position is its world position. Only
    // the position can be kept; rotation and scale become relative to this node.
    const Vec3 worldPos = raw->_localPosition;
    child->_parent = this;
    _children.push_back(std::move(child));
    raw->MarkTransformDirty();
    if (worldPositionStays) raw->SetPosition(worldPos);
    if (World* world = World::Current()) world->OnMoved(*raw);
    // Awake and OnEnable may run in here, before the caller gets the pointer back.
    raw->RefreshActive(_activeInHierarchy, _live);
    return raw;
}

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

size_t Node::SiblingIndex() const {
    if (!_parent) {
        if (World* world = World::Current()) {
            const auto& roots = world->Roots();
            for (size_t i = 0; i < roots.size(); ++i)
                if (roots[i].get() == this) return i;
        }
        // A node held by no list also gives 0, the same as a first sibling.
        return 0;
    }
    const auto& siblings = _parent->_children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(size_t index) {
    std::vector<std::unique_ptr<Node>>* list = nullptr;
    if (_parent) list = &_parent->_children;
    else if (World* world = World::Current()) list = &world->_roots;
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    std::unique_ptr<Node> self = std::move(*it);
    list->erase(it);
    // The index counts the list without this node: moving A to 1 in A, B, C gives B, A, C. Larger
    // values, such as SIZE_MAX from SetAsLastSibling, mean the end.
    index = std::min(index, list->size());
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// Steps through the path one part at a time; among children of equal name the first wins. An empty
// path gives this node, and a missing name or a ".." above a root gives null.
Node* Node::Find(std::string_view path) {
    Node* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // npos + 1 wraps to 0, so without this check the last part would be read again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" equals "a/b" and a leading slash still starts from
        // this node.
        if (part.empty() || part == ".") continue;
        if (part == "..") { current = current->_parent; continue; }
        Node* next = nullptr;
        for (auto& c : current->_children)
            if (c->_name == part) { next = c.get(); break; }
        current = next;
    }
    return current;
}

Node* Node::FindInDescendants(std::string_view name) {
    if (_name == name) return this;
    for (auto& c : _children)
        if (Node* n = c->FindInDescendants(name)) return n;
    return nullptr;
}

bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* n = _parent; n; n = n->_parent)
        if (n == ancestor) return true;
    return false;
}

std::string Node::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void Node::MarkTransformDirty() {
    if (_worldDirty) return;  // descendants of a dirty node are dirty already
    _worldDirty = true;
    ++_transformVersion;
    for (auto& c : _children) c->MarkTransformDirty();
}

void Node::SetLocalPosition(Vec3 p) {
    _localPosition = p;
    _worldDirty = false;  // force the walk so the version moves
    MarkTransformDirty();
}

void Node::SetLocalRotation(float degrees) {
    _localRotation = degrees;
    _worldDirty = false;
    MarkTransformDirty();
}

void Node::SetLocalScale(Vec3 s) {
    _localScale = s;
    _worldDirty = false;
    MarkTransformDirty();
}

const Affine2& Node::WorldMatrix() const {
    if (_worldDirty) {
        const Affine2 local = Affine2::Compose(_localPosition.XY(), _localRotation, _localScale.XY());
        if (_parent) {
            // Brings the ancestors up to date first. This keeps the rule that a clean node has no
            // dirty ancestor, which MarkTransformDirty relies on, and refreshes the parent's depth
            // values used below.
            const Affine2& pw = _parent->WorldMatrix();
            _world = pw * local;
            // Depth scales like a third axis: parent depth 10 with z scale 2 and local z 3 gives
            // 16.
            _worldZ = _parent->_worldZ + _localPosition.z * _parent->_worldScaleZ;
            _worldScaleZ = _parent->_worldScaleZ * _localScale.z;
        } else {
            _world = local;
            _worldZ = _localPosition.z;
            _worldScaleZ = _localScale.z;
        }
        _worldDirty = false;
    }
    return _world;
}

Vec3 Node::Position() const {
    const Affine2& m = WorldMatrix();
    return {m.tx, m.ty, _worldZ};
}

void Node::SetPosition(Vec3 p) {
    if (!_parent) { SetLocalPosition(p); return; }
    const Vec2 local = _parent->WorldMatrix().Inverse().Apply(p.XY());
    const float pz = _parent->Position().z;
    const float sz = _parent->_worldScaleZ;
    // Reverses the depth step of WorldMatrix: (16 - 10) / 2 gives 3. The parent's matrix was
    // refreshed above, so its z scale is current.
    SetLocalPosition({local.x, local.y, sz != 0 ? (p.z - pz) / sz : 0});
}

// Angles are summed without wrapping: 350 under 20 gives 370.
float Node::Rotation() const { return _parent ? _parent->Rotation() + _localRotation : _localRotation; }

void Node::SetRotation(float degrees) { SetLocalRotation(_parent ? degrees - _parent->Rotation() : degrees); }

Vec3 Node::LossyScale() const {
    if (!_parent) return _localScale;
    const Vec3 p = _parent->LossyScale();
    // Multiplies axis by axis and ignores rotation, so skew from a rotated child under an uneven
    // scale does not show.
    return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

Component* Node::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before any callback, so that Awake can already reach its node.
    raw->_node = this;
    _components.push_back(std::move(c));
    if (_activeInHierarchy) {
        World& world = World::Get();
        if (!_live) return raw;
        World::ActivationScope busy(*this);
        raw->_awoken = true;
        raw->Awake();
        // Awake may have disabled or destroyed the component or deactivated the node, so all three
        // are checked before OnEnable.
        if (raw->_enabled && _activeInHierarchy && !raw->IsDestroyPending()) {
            raw->_enabledCalled = true;
            raw->OnEnable();
        }
        world.OnComponentAttached(*raw);
    } else if (_live) {
        // On a live but inactive node the world is told now, while Awake waits for RefreshActive.
        World::Get().OnComponentAttached(*raw);
    }
    return raw;
}

void Node::VisitSubtree(const std::function<void(const Node&)>& fn) const {
    fn(*this);
    for (auto& c : _children) static_cast<const Node&>(*c).VisitSubtree(fn);
}

void Node::VisitSubtree(const std::function<void(Node&)>& fn) {
    fn(*this);
    // Indexing lets fn append children during the walk, and they are visited too; the const
    // overload's iterators would not survive that.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->VisitSubtree(fn);
}

}  // namespace engine
