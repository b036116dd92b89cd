#pragma once
#include <functional>
#include <vector>

#include "engine/input/IUiRaycaster.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Object.h"

namespace engine {

class Component;
class IPointerHandler;
class Node;
class World;

// Sends the pointer to whoever is under it, once per frame in FramePhase::Input.
//
// A press goes to the topmost interface element that blocks it (the raycaster's first
// blocking hit; the handler is the first enabled IPointerHandler component on that node
// or its ancestors; a blocking element without a handler just swallows the press).
// Failing that it goes to a world object: among the colliders containing the pointer's
// world point (main camera, its culling mask), each collider's node or nearest ancestor
// with an enabled IPointerHandler is a candidate; the winner has the highest sorting
// order, then the smallest z (nearest: cameras look along +z), then the latest created
// handler.
// While held, the press target gets OnPointerDrag every frame after the press (also when
// the pointer stands still, so a dragged object keeps up with a scrolling camera); the
// release goes to it too, wherever the pointer is. A target that is destroyed or
// disabled in between gets nothing more.
// A world press also reaches the other enabled IPointerHandler components on the target's
// node, after the target and in component order (a prop's controller beside its room item
// hears the press the item takes); each is followed by handle, so one destroying another
// is safe. An interface press goes to its one handler only.
//
// One event system exists at a time: Current() is the latest constructed and still alive.
// It must be destroyed before its world.
class EventSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* Current() { return _current; }

    // The interface hit test (owned by the caller; null = no interface).
    void SetUiRaycaster(IUiRaycaster* raycaster) { _raycaster = raycaster; }
    IUiRaycaster* UiRaycaster() const { return _raycaster; }
    // Sorting order of a world node for picking (the renderer installs it; unset = 0).
    using SortingOrderFn = std::function<int(const Node&)>;
    void SetSortingOrderProvider(SortingOrderFn fn) { _sortingOrder = std::move(fn); }

    // Interface hit test at a screen point, topmost first (empty without a raycaster).
    std::vector<UiHit> RaycastUi(Vec2 screen) const;
    int UiHitCount(Vec2 screen) const { return static_cast<int>(RaycastUi(screen).size()); }
    bool IsPointerOverUI() const;
    // Static forms for game code; false / 0 when no event system exists.
    static bool PointerOverUI() { return _current && _current->IsPointerOverUI(); }
    static int UiHitCountAt(Vec2 screen) { return _current ? _current->UiHitCount(screen) : 0; }

    // The world handler a press at `screen` would reach (null when none); no event is sent.
    Component* PickWorld(Vec2 screen) const;
    // The handler that holds the current press, if it still exists.
    Component* PressTarget() const { return _pressTarget.Get(); }

    // One frame of pointer processing (the Input phase hook calls it).
    void Process();

private:
    Component* PickUi(Vec2 screen, bool& blocked) const;
    PointerEvent MakeEvent() const;
    static IPointerHandler* LiveHandler(const Ref<Component>& target);
    // Calls `fn` on the press target and, for a world press, its live sibling handlers.
    void Deliver(const std::function<void(IPointerHandler&)>& fn);

    static inline EventSystem* _current = nullptr;
    EventSystem* _previous = nullptr;
    World& _world;
    int _hook = 0;
    IUiRaycaster* _raycaster = nullptr;
    SortingOrderFn _sortingOrder;
    Ref<Component> _pressTarget;
    std::vector<Ref<Component>> _pressSiblings;  // the world target's other handlers, fixed at the press
};

}  // namespace engine
