/*
 * Delivers lifecycle callbacks when a component is switched on or off on a node active in its
 * hierarchy. Elsewhere only the flag is stored, and Node::RefreshActive acts on it later.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

// A copy starts detached and unborn: it gets its own lifecycle when it goes live.
Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _node && _node->ActiveInHierarchy() && !IsDestroyPending();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_node || !_node->ActiveInHierarchy()) return;
    World::ActivationScope busy(*_node);
    if (enabled) {
        if (!_awoken) { _awoken = true; Awake(); }
        // Awake may have switched the component off again, so _enabled is read afresh;
        // _enabledCalled keeps OnEnable and OnDisable in pairs.
        if (_enabled && !_enabledCalled) {
            _enabledCalled = true;
            OnEnable();
            World::Get().OnComponentAttached(*this);
        }
    } else if (_enabledCalled) {
        _enabledCalled = false;
        OnDisable();
        if (World* world = World::Current()) world->NotifyDisabled(*this);
    }
}

}  // namespace engine
