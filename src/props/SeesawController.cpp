#include "props/SeesawController.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

void SeesawController::ActionSeesaw(bool isLeft) {
    _lastIsLeft = isLeft;
    _from = GetNode().LocalRotation();
    _to = isLeft ? _angle : -_angle;
    _elapsed = 0;
    _tilting = true;
}

void SeesawController::Update() {
    if (!_tilting) return;
    _elapsed += engine::World::Get().Clock().DeltaTime;
    const float t = std::min(_elapsed / TILT_SECONDS, 1.0f);
    const float eased = 1 - (1 - t) * (1 - t);  // ease out
    GetNode().SetLocalRotation(_from + (_to - _from) * eased);
    if (t >= 1) _tilting = false;
}

void SeesawController::OnDisable() { _tilting = false; }
