#pragma once
#include "props/DoorController.h"
#include "props/PropController.h"

// A cage's companion: a doll dragged against it opens its door; seated inside (or taken
// out) the door closes. The door is drawn in front of the cage's contents.
class CageController : public engine::ComponentT<CageController, PropController> {
public:
    static constexpr int DOOR_ABOVE_CAGE = 10;

    void Start() override;
    void OpenDoor();
    void CloseDoor();
    DoorController* Door() const { return _door.Get(); }
    void SetDoor(DoorController* door) { _door = door; }
    // Draws the door in front of the cage item and whatever sits inside it.
    void LayerDoor();

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>().Field("_door", &CageController::_door);
    }

private:
    engine::Ref<DoorController> _door;
};
