/*
 * Passes opening and closing on to the cage's door, then sets the door's layer again from the
 * cage's.
 */
#include "props/CageController.h"

#include "props/DoorController.h"
#include "room/Item.h"

void CageController::Start() { LayerDoor(); }

void CageController::LayerDoor() {
    Item* cage = OwnItem();
    // A cage on layer 20 puts its door on 30.
    if (DoorController* door = _door.Get(); door && cage) door->UpdateLayerDoor(cage->IndexLayer + DOOR_ABOVE_CAGE);
}

void CageController::OpenDoor() {
    if (DoorController* door = _door.Get()) door->OpenDoor();
    LayerDoor();
}

void CageController::CloseDoor() {
    if (DoorController* door = _door.Get()) door->CloseDoor();
    LayerDoor();
}
