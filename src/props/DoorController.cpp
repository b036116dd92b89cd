/*
 * Passes open and close requests to an animator, remembers the last one in _isOpen, and gives both
 * sprites the same sorting order.
 */
#include "props/DoorController.h"

#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

engine::Animator* DoorController::Anim() const {
    // The assigned animator comes first; without one, the component is looked up again on each
    // call.
    if (engine::Animator* a = _animator.Get()) return a;
    return GetComponent<engine::Animator>();
}

void DoorController::OpenDoor() {
    _isOpen = true;
    if (engine::Animator* a = Anim()) {
        a->SetBool("IsOpen", true);
        a->Play("Door");
    }
}

void DoorController::CloseDoor() {
    _isOpen = false;
    if (engine::Animator* a = Anim()) {
        a->SetBool("IsOpen", false);
        a->Play("CloseDoor");
    }
}

void DoorController::UpdateLayerDoor(int index) {
    if (engine::SpriteRenderer* door = _doorSpriteRenderer.Get()) door->SetSortingOrder(index);
    if (engine::SpriteRenderer* rod = _rodSpriteRenderer.Get()) rod->SetSortingOrder(index);
}
