/*
 * Keeps one event connection at a time, with a nonzero _id as the connected mark.
 */
#include "props/HubListener.h"

void HubListener::Listen(std::function<void(int)> fn) {
    if (_id) return;
    _id = EventManager::Connect(_type, std::move(fn));
}

void HubListener::Stop() {
    if (!_id) return;
    EventManager::Disconnect(_type, _id);
    _id = 0;
}
