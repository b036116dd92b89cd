#pragma once
#include <nlohmann/json.hpp>

class Room;

// What the automation driver sees of room play: the "room" member of the state dump (null
// until a room is open) and the world position of `item ID` targets.
class RoomAutomation {
public:
    // Registers the dump member and the item-position hook (idempotent). The games manager
    // calls it when it is created; the app may call it earlier.
    static void Install();
    static nlohmann::ordered_json Dump();
    static nlohmann::ordered_json DumpRoom(const Room& room);
};
