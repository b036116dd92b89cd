#pragma once
#include <functional>

#include "props/EventManager.h"

// One component's connection to one event of the EventManager. Listen is idempotent (a
// second call while connected changes nothing, so an event is never heard twice), Stop
// undoes it (once), and the destructor stops it, so a listener that goes away is never called
// again. A copy (a component cloned from a template) starts unconnected.
class HubListener {
public:
    explicit HubListener(EventManager::EVENT_TYPE type) : _type(type) {}
    HubListener(const HubListener& other) : _type(other._type) {}
    HubListener& operator=(const HubListener&) = delete;
    ~HubListener() { Stop(); }

    void Listen(std::function<void(int)> fn);
    void Stop();
    bool IsListening() const { return _id != 0; }

private:
    EventManager::EVENT_TYPE _type;
    int _id = 0;  // the hub's connection id; 0 = not connected
};
