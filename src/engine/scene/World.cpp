/*
 * Owns the root nodes, runs the frame loop, finds nodes by name or path, and destroys objects at
 * once or at the end of a frame. Tick advances the clock, runs hooks and component callbacks in a
 * fixed order, and flushes queued destroys last. A component that goes leaves a null in
 * _components, so the indexes RunUpdates walks by do not shift. Callbacks may call back into this
 * code; the _dying and _destroyPending flags, checkable handles and copied listener lists keep a
 * running walk valid.
 */
#include "engine/scene/World.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>

namespace engine {

World* World::_current = nullptr;

World::World() : _previous(_current) { _current = this; }

// Makes the world that was current at construction current again, so nested worlds must end in the
// reverse order of their creation.
World::~World() {
    // Tear down every scene while this world is still current, so callbacks can reach it.
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) (*it)->_dying = true;
    while (!_roots.empty()) {
        Node* root = _roots.back().get();
        // The flag set above keeps a callback of one root from destroying another. It must be
        // cleared here, because DestroyNodeNow returns at once on a dying node and this loop would
        // then never end.
        root->_dying = false;
        DestroyNodeNow(root);
    }
    _current = _previous;
}

World& World::Get() {
    assert(_current && "no world is running");
    return *_current;
}

Node* World::CreateNode(std::string name, Node* parent) {
    if (parent) return parent->CreateChild(std::move(name));
    _roots.push_back(std::make_unique<Node>(std::move(name)));
    Node* node = _roots.back().get();
    node->RefreshActive(true, true);
    return node;
}

Node* World::Adopt(std::unique_ptr<Node> tree, Node* parent, bool worldPositionStays) {
    if (!tree) return nullptr;
    if (parent) return parent->AddChild(std::move(tree), worldPositionStays);
    Node* node = tree.get();
    _roots.push_back(std::move(tree));
    node->MarkTransformDirty();
    node->RefreshActive(true, true);
    return node;
}

void World::DontDestroyOnLoad(Node* node) {
    if (!node) return;
    Node* root = node->Root();
    if (!IsPersistent(root)) _persistent.push_back(root);
}

bool World::IsPersistent(const Node* root) const {
    return std::find(_persistent.begin(), _persistent.end(), root) != _persistent.end();
}

// Destroys the old roots at once, not at the end of the frame. Without a loader the call returns
// false, but by then the old roots are gone and SceneName() gives the new name.
bool World::LoadScene(const std::string& name) {
    // Handles: one root's OnDestroy may destroy another before its turn.
    std::vector<Ref<Node>> doomed;
    for (auto& r : _roots)
        if (!IsPersistent(r.get())) doomed.emplace_back(r.get());
    for (auto& ref : doomed)
        if (Node* n = ref.Get()) DestroyNodeNow(n);
    _sceneName = name;
    if (!_sceneLoader) {
        spdlog::error("LoadScene(\"{}\"): no scene loader installed", name);
        return false;
    }
    return _sceneLoader(*this, name);
}

// Only flags and queues, so no callback runs here. The flag goes on the whole subtree but just the
// top object is queued; a later Destroy of something inside it returns early.
void World::Destroy(Object* object) {
    if (!object || object->_destroyPending || object->_dying) return;
    object->_destroyPending = true;
    if (auto* node = dynamic_cast<Node*>(object)) {
        node->VisitSubtree([](Node& n) {
            n._destroyPending = true;
            for (auto& c : n._components) c->_destroyPending = true;
        });
    }
    _pendingDestroy.emplace_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (object && UsedByActivation(*object)) {
        spdlog::warn("DestroyImmediate of an object being activated or deactivated; it goes at the end of the frame");
        Destroy(object);
        return;
    }
    DestroyNow(object);
}

// Destroying a node takes everything below it along, so a node counts as used when the busy node
// is itself or a descendant. A component counts only when it sits on the busy node.
bool World::UsedByActivation(const Object& object) const {
    if (_activating.empty()) return false;
    const auto* node = dynamic_cast<const Node*>(&object);
    const auto* component = node ? nullptr : dynamic_cast<const Component*>(&object);
    for (const Node* busy : _activating) {
        if (node && (busy == node || busy->IsDescendantOf(node))) return true;
        if (component && component->NodePtr() == busy) return true;
    }
    return false;
}

// The world is remembered so that the destructor pops from the same stack even if another world
// has become current meanwhile.
World::ActivationScope::ActivationScope(const Node& node) : _world(World::Current()) {
    if (_world) _world->_activating.push_back(&node);
}

World::ActivationScope::~ActivationScope() {
    if (_world) _world->_activating.pop_back();
}

// The target is held by a handle, so it may die earlier by other means. With GameTime 2.0 and
// seconds 0.5, it goes at the end of the first frame whose GameTime is at least 2.5.
void World::DestroyAfter(Object* object, float seconds) {
    if (!object) return;
    _timedDestroys.push_back({RefBase(object), _time.GameTime + seconds});
}

namespace {

// The first active node at `path` below `from`. Every child of a step's name is tried, so
// an inactive namesake (a closed popup kept for reuse) does not hide an active match.
Node* FindActivePath(Node& from, std::string_view path) {
    if (path.empty()) return from.ActiveInHierarchy() ? &from : nullptr;
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty steps and "." stay on the same node, so "A//B" and "A/./B" both mean "A/B".
    if (part.empty() || part == ".") return FindActivePath(from, rest);
    if (part == "..") return from.Parent() ? FindActivePath(*from.Parent(), rest) : nullptr;
    for (auto& c : from.Children())
        if (c->Name() == part)
            if (Node* n = FindActivePath(*c, rest)) return n;
    return nullptr;
}

}  // namespace

Node* World::FindNode(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        const size_t slash = nameOrPath.find('/');
        const std::string_view rootName = nameOrPath.substr(0, slash);
        const std::string_view rest = nameOrPath.substr(slash + 1);
        for (auto& r : _roots)
            if (r->Name() == rootName)
                if (Node* n = FindActivePath(*r, rest)) return n;
        // A path may also start below a root.
        for (auto& r : _roots) {
            // The visitor has no way to stop the walk, so a set found turns the remaining visits
            // into no-ops and keeps the first match.
            Node* found = nullptr;
            r->VisitSubtree([&](Node& n) {
                if (found || n.Name() != rootName) return;
                found = FindActivePath(n, rest);
            });
            if (found) return found;
        }
        return nullptr;
    }
    for (auto& r : _roots) {
        Node* found = nullptr;
        r->VisitSubtree([&](Node& n) {
            if (!found && n.ActiveInHierarchy() && n.Name() == nameOrPath) found = &n;
        });
        if (found) return found;
    }
    return nullptr;
}

int World::AddPhaseHook(FramePhase phase, PhaseHook hook) {
    const int id = _nextHookId++;
    _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void World::RemovePhaseHook(int id) {
    std::erase_if(_hooks, [id](const Hook& h) { return h.Id == id; });
}

int World::AddDestroyListener(DestroyListener listener) {
    _destroyListeners.push_back({_nextListenerId, std::move(listener)});
    return _nextListenerId++;
}

void World::RemoveDestroyListener(int id) {
    std::erase_if(_destroyListeners, [id](const Listener& l) { return l.Id == id; });
}

int World::AddDisableListener(DestroyListener listener) {
    _disableListeners.push_back({_nextListenerId, std::move(listener)});
    return _nextListenerId++;
}

void World::RemoveDisableListener(int id) {
    std::erase_if(_disableListeners, [id](const Listener& l) { return l.Id == id; });
}

void World::NotifyDisabled(Component& c) {
    // A listener may remove listeners; copy so the walk stays valid.
    if (_disableListeners.empty()) return;
    auto listeners = _disableListeners;
    for (auto& l : listeners) l.Fn(c);
}

// A _sequence of 0 means the component is not in _components. That test and _startQueued keep
// repeated calls from listing it twice or queueing its Start twice.
void World::OnComponentAttached(Component& c) {
    if (c._sequence == 0) {
        c._sequence = _nextSequence++;
        _components.push_back(&c);
        ++_liveComponents;
    }
    if (!c._started && !c._startQueued && c.IsActiveAndEnabled()) {
        c._startQueued = true;
        _pendingStart.emplace_back(&c);
    }
}

void World::OnBecameLive(Node& node) {
    for (auto& c : node._components)
        if (c->_sequence == 0) {
            // A returning component gets a new number and a slot at the end, so _components stays
            // sorted by _sequence.
            c->_sequence = _nextSequence++;
            _components.push_back(c.get());
            ++_liveComponents;
        }
}

void World::OnLeftLive(Node& node) {
    for (auto& c : node._components)
        if (c->_sequence != 0) {
            // The slot is nulled rather than erased, because RunUpdates may be walking the list by
            // index.
            auto it = std::find(_components.begin(), _components.end(), c.get());
            if (it != _components.end()) {
                *it = nullptr;
                --_liveComponents;
            }
            c->_sequence = 0;
        }
}

// Rebuilds the flags from the queue: a node is doomed if its parent is, or if it was itself passed
// to Destroy. Say P is queued and has a child C: moving C out clears C's flag, as only P is in the
// queue.
void World::OnMoved(Node& moved) {
    if (_pendingDestroy.empty()) return;
    auto destroyedItself = [&](const Object* o) {
        return std::any_of(_pendingDestroy.begin(), _pendingDestroy.end(),
                           [&](const RefBase& r) { return r.Raw() == o; });
    };
    std::function<void(Node&, bool)> mark = [&](Node& n, bool inherited) {
        n._destroyPending = inherited || destroyedItself(&n);
        for (auto& c : n._components) c->_destroyPending = n._destroyPending || destroyedItself(c.get());
        for (auto& child : n._children) mark(*child, n._destroyPending);
    };
    mark(moved, moved._parent && moved._parent->_destroyPending);
}

void World::Tick(float realDelta) {
    _time.Advance(realDelta);
    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Physics);
    RunStarts();
    RunUpdates(false);
    RunPhase(FramePhase::Timers);
    RunUpdates(true);
    RunPhase(FramePhase::Late);
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::EndOfFrame);
    FlushDestroys();
}

void World::RunPhase(FramePhase phase) {
    // Hooks may add hooks; run those registered before the phase began.
    const size_t count = _hooks.size();
    for (size_t i = 0; i < count && i < _hooks.size(); ++i)
        if (_hooks[i].Phase == phase) {
            auto fn = _hooks[i].Fn;  // the hook may remove itself
            fn();
        }
}

// The limit of 16 rounds ends a chain of Starts that keep enabling new components; what is left
// stays queued for the next Tick.
void World::RunStarts() {
    // Components enabled by a Start run theirs in the same pass.
    for (int guard = 0; guard < 16 && !_pendingStart.empty(); ++guard) {
        auto batch = std::move(_pendingStart);
        _pendingStart.clear();
        std::sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            const auto sa = a ? a->_sequence : 0, sb = b ? b->_sequence : 0;
            return sa < sb;
        });
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks, so a component that is inactive at its turn can be queued
            // again by OnComponentAttached.
            c->_startQueued = false;
            if (c->_started || !c->IsActiveAndEnabled()) continue;
            c->_started = true;
            c->Start();
        }
    }
}

void World::RunUpdates(bool late) {
    _inUpdate = true;
    // Components added during the pass lie beyond count and are not visited in it.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (!c || !c->_started || !c->IsActiveAndEnabled()) continue;
        if (late) c->LateUpdate();
        else c->Update();
    }
    _inUpdate = false;
}

void World::FlushDestroys() {
    if (!_timedDestroys.empty()) {
        for (auto& t : _timedDestroys)
            if (t.Target.Raw() && t.At <= _time.GameTime) {
                Destroy(t.Target.Raw());
                t.Target.Reset();
            }
        std::erase_if(_timedDestroys, [](const TimedDestroy& t) { return !t.Target.Raw(); });
    }
    // OnDestroy callbacks may destroy more; keep going until nothing is left.
    while (!_pendingDestroy.empty()) {
        auto batch = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (auto& ref : batch)
            if (Object* o = ref.Raw()) DestroyNow(o);
    }
    // Compacts 100 slots with 49 live, but not with 50, and never a list of 64 or fewer. It
    // happens here because the update passes, which rely on stable indexes, are over.
    if (_liveComponents < _components.size() / 2 && _components.size() > 64) {
        std::erase(_components, nullptr);
    }
}

void World::DestroyNow(Object* object) {
    if (!object || object->_dying) return;
    if (auto* node = dynamic_cast<Node*>(object)) DestroyNodeNow(node);
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponentNow(c);
}

// Listeners get the component while it still exists and, if it was live, is still listed; its slot
// is nulled only afterwards.
void World::ForgetComponent(Component* c) {
    if (!_destroyListeners.empty()) {
        auto listeners = _destroyListeners;  // a listener may remove listeners
        for (auto& l : listeners) l.Fn(*c);
    }
    if (c->_sequence != 0) {
        auto it = std::find(_components.begin(), _components.end(), c);
        if (it != _components.end()) {
            *it = nullptr;
            --_liveComponents;
        }
    }
}

void World::DestroyComponentNow(Component* c) {
    c->_dying = true;
    if (c->_enabledCalled) { c->_enabledCalled = false; c->OnDisable(); }
    if (c->_awoken) c->OnDestroy();
    ForgetComponent(c);
    Node* node = c->_node;
    if (!node) return;
    auto& list = node->_components;
    // Looked up only now, since the callbacks may have changed the list. The node gives up c with
    // this erase, so c must not be used after it.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

// Makes full passes over the subtree, so every node in it still exists while the OnDestroy calls
// run. The _dying flags make destroy calls from callbacks return early for anything in the
// subtree, which keeps the collected pointers valid.
void World::DestroyNodeNow(Node* node) {
    if (node->_dying) return;
    std::vector<Node*> subtree;
    node->VisitSubtree([&](Node& n) {
        n._dying = true;
        // Dying from the start: a callback below cannot destroy a sibling out of the lists we walk.
        for (auto& c : n._components) c->_dying = true;
        subtree.push_back(&n);
    });
    // Disable first (so triggers and routines let go), then OnDestroy, then free. Indexes,
    // because a callback may still add a component.
    for (Node* n : subtree) {
        for (size_t i = 0; i < n->_components.size(); ++i) {
            Component* c = n->_components[i].get();
            if (c->_enabledCalled) { c->_enabledCalled = false; c->OnDisable(); }
        }
        n->_activeInHierarchy = false;
    }
    for (Node* n : subtree)
        for (size_t i = 0; i < n->_components.size(); ++i) {
            Component* c = n->_components[i].get();
            // A component added by a callback was not there for the first marking.
            c->_dying = true;
            if (c->_awoken) c->OnDestroy();
        }
    for (Node* n : subtree)
        for (size_t i = 0; i < n->_components.size(); ++i) ForgetComponent(n->_components[i].get());
    // A persistent root may have been moved under this one; forget every node that goes.
    for (Node* n : subtree) std::erase(_persistent, n);
    // Must come last: the pointers in subtree dangle once owned goes out of scope.
    std::unique_ptr<Node> owned = node->Detach();
    // `owned` frees the subtree here; a detached tree nobody owns is freed by its owner.
}

}  // namespace engine
