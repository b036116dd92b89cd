#pragma once
#include <functional>

#include "engine/scene/Object.h"

class Room;

// One subscription to the open room's reveal (its ActiveItem): made by Connect, undone by
// Disconnect or when the room goes. Connecting again while connected changes nothing, so a
// prop enabled twice never hears one reveal twice.
class RoomRevealLink {
public:
    RoomRevealLink() = default;
    // A copy (a prop instantiated from a template) starts unsubscribed: the subscription
    // belongs to the object that made it.
    RoomRevealLink(const RoomRevealLink&) {}
    RoomRevealLink& operator=(const RoomRevealLink& other) {
        if (this != &other) Disconnect();
        return *this;
    }
    ~RoomRevealLink() { Disconnect(); }

    // Subscribes `onReveal` to the games manager's open room; false without one.
    bool Connect(std::function<void()> onReveal);
    void Disconnect();
    bool IsConnected() const { return _connection != 0; }
    // Raises the open room's reveal (every subscribed object of the room hears it).
    static void Raise();

private:
    // Set while subscribed to `_room`'s ActiveItem; 0 = not subscribed.
    int _connection = 0;
    engine::Ref<Room> _room;
};
