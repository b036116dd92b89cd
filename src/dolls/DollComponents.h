#pragma once

// Registers the doll and held-item component classes with the content registry. The app
// calls it at start-up after RegisterRoomComponents (their base Item and its enumerations);
// repeated calls are harmless.
void RegisterDollComponents();
