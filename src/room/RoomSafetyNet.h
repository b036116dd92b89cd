#pragma once

class Item;
class Room;

// The room's last safety net: whatever the contact rules miss, nothing a child drops leaves
// the room. Every frame, a movable item that is entirely below the room's lowest floor (the
// items tagged "Ground"), entirely beyond the floors' left or right end, or at no finite place
// at all is put back standing on the nearest floor, at rest, and the rescue is logged. An item
// being dragged is left to the player; a room without floors is left alone.
//
// Items that sit on others are looked at after the ones lying in the room, so a rescued
// sofa brings the teddy on it back with it.
class RoomSafetyNet {
public:
    // How far a rescued item's foot goes into the floor strip: it overlaps the floor, as a
    // thing that fell onto it does.
    static constexpr float FLOOR_SINK = 0.05f;

    // Returns how many items were put back.
    static int Catch(Room& room);
};
