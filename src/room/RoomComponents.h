#pragma once

// Registers the room-play component classes (items, room, games manager, camera controller)
// and the item enumerations with the content registry. The kinds of items register
// themselves (RegisterDollComponents, RegisterPropComponents), after this. The app calls it at
// start-up; repeated calls are harmless.
void RegisterRoomComponents();
