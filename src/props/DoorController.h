#pragma once
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "props/PropController.h"

// A cage door: opened and closed through its animator ("IsOpen", states "Door" and
// "CloseDoor"); its door and rod sprites are drawn at the layer the cage gives them.
class DoorController : public engine::ComponentT<DoorController, PropController> {
public:
    void OpenDoor();
    void CloseDoor();
    bool IsOpen() const { return _isOpen; }
    // Door and rod sprites are drawn at `index`.
    void UpdateLayerDoor(int index);
    void SetParts(engine::Animator* animator, engine::SpriteRenderer* door, engine::SpriteRenderer* rod) {
        _animator = animator;
        _doorSpriteRenderer = door;
        _rodSpriteRenderer = rod;
    }

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_rod", &DoorController::_rod)
            .Field("_door", &DoorController::_door)
            .Field("_doorSpriteRenderer", &DoorController::_doorSpriteRenderer)
            .Field("_rodSpriteRenderer", &DoorController::_rodSpriteRenderer)
            .Field("_animator", &DoorController::_animator);
    }

private:
    engine::Animator* Anim() const;

    engine::Ref<engine::Node> _rod;
    engine::Ref<engine::Node> _door;
    engine::Ref<engine::SpriteRenderer> _doorSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> _rodSpriteRenderer;
    engine::Ref<engine::Animator> _animator;
    bool _isOpen = false;  // the last request, whatever the animator shows
};
