#pragma once

// Registers the room-play component classes (items, dolls' saved state, held kinds, room,
// games manager, camera controller and the props items rely on) and their enumerations
// with the content registry. The app calls it at start-up; repeated calls are harmless.
void RegisterRoomComponents();
