/*
 * Routes each event type to its own signal, using the enum value as the array index. SignalOf
 * turns a value outside the array into null, which its callers check before touching a signal or a
 * count.
 */
#include "props/EventManager.h"


engine::Signal<int>* EventManager::SignalOf(EVENT_TYPE type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < COUNT_EVENT ? &_events[static_cast<size_t>(i)] : nullptr;
}

void EventManager::EmitEvent(EVENT_TYPE type) {
    if (type == EVENT_TYPE::MAKE_HAIR) return;
    if (engine::Signal<int>* s = SignalOf(type)) s->Emit(NO_VALUE);
}

void EventManager::EmitEvent(EVENT_TYPE type, int value) {
    if (type != EVENT_TYPE::MAKE_HAIR && type != EVENT_TYPE::BUBBLE_BATH) return;
    if (engine::Signal<int>* s = SignalOf(type)) s->Emit(value);
}

int EventManager::Connect(EVENT_TYPE type, std::function<void(int)> fn) {
    engine::Signal<int>* s = SignalOf(type);
    if (!s || !fn) return 0;
    // Counted only after both checks, so a refused connection, which returns 0, leaves the count
    // alone.
    ++_listeners[static_cast<size_t>(type)];
    return s->Connect(std::move(fn));
}

void EventManager::Disconnect(EVENT_TYPE type, int id) {
    engine::Signal<int>* s = SignalOf(type);
    // Id 0 is what a refused Connect returned, so handing it back changes nothing. Hand back a
    // real id once, since the count drops for any non-zero id.
    if (!s || !id) return;
    s->Disconnect(id);
    --_listeners[static_cast<size_t>(type)];
}

int EventManager::ListenerCount(EVENT_TYPE type) {
    return SignalOf(type) ? _listeners[static_cast<size_t>(type)] : 0;
}
