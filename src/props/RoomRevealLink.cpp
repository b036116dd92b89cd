/*
 * Ties one callback to the open room's ActiveItem signal and remembers which room it was, so the
 * undo reaches that room even after another has opened.
 */
#include "props/RoomRevealLink.h"

#include "room/GamesManager.h"
#include "room/Room.h"

namespace {
Room* OpenRoom() {
    GamesManager* gm = GamesManager::IfExists();
    return gm ? gm->CurrentRoom.Get() : nullptr;
}
}  // namespace

bool RoomRevealLink::Connect(std::function<void()> onReveal) {
    if (_connection) return true;
    Room* room = OpenRoom();
    if (!room) return false;
    _room = room;
    _connection = room->ActiveItem.Connect(std::move(onReveal));
    return true;
}

void RoomRevealLink::Disconnect() {
    // If the room is already gone there is nothing to undo there, but both fields are still
    // cleared so Connect can work again.
    if (Room* room = _room.Get(); room && _connection) room->ActiveItem.Disconnect(_connection);
    _connection = 0;
    _room = nullptr;
}

void RoomRevealLink::Raise() {
    if (Room* room = OpenRoom()) room->ActiveItem.Emit();
}
