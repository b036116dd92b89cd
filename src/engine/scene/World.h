#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"

namespace engine {

// Steps of one frame, in order. Subsystems hook into them; the world runs the
// component steps itself.
enum class FramePhase {
    Input,        // pointer events dispatched
    Physics,      // fixed steps, trigger callbacks
    Timers,       // routines, delayed calls, tweens (after Update)
    Late,         // after LateUpdate
    Render,
    EndOfFrame,   // end-of-frame routines
};

// The running game: scenes (root nodes), the clocks and the frame loop. One world is
// current at a time; components reach it through World::Get().
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Get();
    static World* Current() { return _current; }

    Time& Clock() { return _time; }
    const Time& Clock() const { return _time; }

    // Runs one frame of `realDelta` seconds through every phase.
    void Tick(float realDelta = Time::FIXED_FRAME);

    // Scenes. A root created here belongs to the current scene.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // Adopts a detached tree (for example a template copy) as a root or under `parent`.
    Node* Adopt(std::unique_ptr<Node> tree, Node* parent = nullptr, bool worldPositionStays = false);
    const std::vector<std::unique_ptr<Node>>& Roots() const { return _roots; }
    // Keeps a root alive across LoadScene.
    void DontDestroyOnLoad(Node* node);
    bool IsPersistent(const Node* root) const;
    const std::string& SceneName() const { return _sceneName; }
    // Destroys every non-persistent root and builds the named scene with the loader.
    using SceneLoader = std::function<bool(World&, const std::string&)>;
    void SetSceneLoader(SceneLoader loader) { _sceneLoader = std::move(loader); }
    bool LoadScene(const std::string& name);

    // Destruction: deferred to the end of the frame, or at once.
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);
    void DestroyAfter(Object* object, float seconds);

    // First live component of a type in any scene (creation order).
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* c : _components)
            if (c && !c->IsDestroyPending() && (includeInactive || c->IsActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* c : _components)
            if (c && !c->IsDestroyPending() && (includeInactive || c->IsActiveAndEnabled()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // First active node with this name, or with this path from a root ("Canvas/Panel").
    Node* FindNode(std::string_view nameOrPath) const;

    // Subsystem hooks, run in registration order within a phase.
    using PhaseHook = std::function<void()>;
    int AddPhaseHook(FramePhase phase, PhaseHook hook);
    void RemovePhaseHook(int id);
    // Called when a component is about to be destroyed (subsystems drop their references).
    using DestroyListener = std::function<void(Component&)>;
    int AddDestroyListener(DestroyListener listener);
    void RemoveDestroyListener(int id);
    // Called right after a live component's OnDisable: it was disabled, or its node left the
    // active hierarchy (then c.GetNode().ActiveInHierarchy() is false). Not called on destroy.
    int AddDisableListener(DestroyListener listener);
    void RemoveDisableListener(int id);
    void NotifyDisabled(Component& c);

    // Bookkeeping used by Node; not for game code.
    void OnComponentAttached(Component& c);
    void OnBecameLive(Node& node);
    // The node went into a detached tree: its components leave the frame loop (its owner may
    // free them at any time) and come back in with OnBecameLive.
    void OnLeftLive(Node& node);
    // After a move: a pending destroy follows the node's new place (a child taken out of a
    // doomed parent survives the end of the frame, one put under it goes with it).
    void OnMoved(Node& node);
    size_t LiveComponentCount() const { return _liveComponents; }
    // Marks a node whose components are being woken, enabled or disabled for as long as it
    // lives; an immediate destroy that would free something under it waits for the end of the frame.
    class ActivationScope {
    public:
        explicit ActivationScope(const Node& node);
        ~ActivationScope();
        ActivationScope(const ActivationScope&) = delete;
        ActivationScope& operator=(const ActivationScope&) = delete;

    private:
        World* _world;
    };

private:
    friend class Node;
    void RunStarts();
    void RunUpdates(bool late);
    void RunPhase(FramePhase phase);
    void FlushDestroys();
    void DestroyNow(Object* object);
    void DestroyNodeNow(Node* node);
    void DestroyComponentNow(Component* c);
    void ForgetComponent(Component* c);
    bool UsedByActivation(const Object& object) const;

    static World* _current;
    World* _previous = nullptr;
    Time _time;
    std::string _sceneName;
    SceneLoader _sceneLoader;
    std::vector<std::unique_ptr<Node>> _roots;
    std::vector<const Node*> _persistent;
    std::vector<const Node*> _activating;  // nodes inside an ActivationScope, innermost last
    std::vector<Component*> _components;  // creation order; null where destroyed
    size_t _liveComponents = 0;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<RefBase> _pendingDestroy;
    struct TimedDestroy { RefBase Target; double At; };
    std::vector<TimedDestroy> _timedDestroys;
    struct Hook { int Id; FramePhase Phase; PhaseHook Fn; };
    std::vector<Hook> _hooks;
    struct Listener { int Id; DestroyListener Fn; };
    std::vector<Listener> _destroyListeners;
    std::vector<Listener> _disableListeners;
    int _nextListenerId = 1;
    int _nextHookId = 1;
    uint64_t _nextSequence = 1;
    bool _inUpdate = false;
};

}  // namespace engine
