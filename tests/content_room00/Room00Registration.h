#pragma once
#include "engine/content/Registry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/AnimatorComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "room/RoomComponents.h"

// The classes castle 0's templates use. SpriteRenderer is added by its own description in
// case the renderer's registration has not run (registering a class twice is a no-op).
inline void RegisterRoom00Components() {
    engine::RegisterPhysicsComponents();
    engine::RegisterAnimationComponents();  // also gives sprites their resolver
    engine::Registry::Add<engine::SpriteRenderer>("SpriteRenderer");
    RegisterRoomComponents();
}
