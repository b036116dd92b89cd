#pragma once

// Registers the prop controller classes with the content registry. The app calls it at
// start-up after RegisterRoomComponents and RegisterDollComponents; repeated calls are harmless.
void RegisterPropComponents();
