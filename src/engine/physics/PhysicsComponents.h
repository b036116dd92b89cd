#pragma once

namespace engine {

// Registers the colliders and the body with the content registry.
void RegisterPhysicsComponents();

}  // namespace engine
