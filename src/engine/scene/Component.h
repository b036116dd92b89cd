#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Node;
class Collider2D;
struct PointerEvent;

// Base of every behaviour attached to a node. The lifecycle follows the frame:
// Awake when the node first becomes live, OnEnable/OnDisable with activation,
// Start before the first Update, Update and LateUpdate each frame, OnDestroy last.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    Node& GetNode() const { return *_node; }
    Node* NodePtr() const { return _node; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Creation order across the world; per-frame steps run in this order.
    uint64_t Sequence() const { return _sequence; }

    // The registered class name (set by the component registry or AddComponent).
    virtual const char* ClassName() const { return "Component"; }
    // A copy for instantiation; references still point at the source until remapped.
    virtual std::unique_ptr<Component> Clone() const = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // Convenience lookups on the owning node.
    template <class T> T* GetComponent() const;

private:
    friend class Node;
    friend class World;
    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable delivered and no OnDisable since
    bool _startQueued = false;
    uint64_t _sequence = 0;
};

// Components that take pointer presses, drags and releases. The input system sends
// the press to the topmost handler under the pointer; drag and release follow it.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
};

// Name under which a component type was registered (engine/content/Registry); null until then.
template <class T>
struct RegisteredClassName {
    static inline const char* Value = nullptr;
};

// CRTP helper: gives a concrete component its class name and copy-based Clone.
template <class Derived, class Base = Component>
class ComponentT : public Base {
public:
    using Base::Base;
    const char* ClassName() const override {
        const char* name = RegisteredClassName<Derived>::Value;
        return name ? name : Base::ClassName();
    }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
