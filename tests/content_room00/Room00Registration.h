/*
 * Registers the engine's, room's, dolls' and props' component classes in one call, which the
 * session fixture makes in SetUp, before any room is built from its template.
 */
#pragma once
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/AnimatorComponents.h"
#include "engine/render/RenderComponents.h"
#include "dolls/DollComponents.h"
#include "props/PropComponents.h"
#include "room/RoomComponents.h"

// The classes castle 0's templates use.
inline void RegisterRoom00Components() {
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();  // sprites, sprite renderers, masks
    engine::RegisterAnimationComponents();
    RegisterRoomComponents();
    RegisterDollComponents();
    RegisterPropComponents();
}
