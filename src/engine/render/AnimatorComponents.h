#pragma once

namespace engine {

// Registers Animator, ParticleSystem and SkeletonAnimation with their template fields, the
// particle enums and burst struct, and resolvers that turn "Controller" and "SkeletonData"
// paths into shared controller and skeleton data. Safe to call more than once.
void RegisterAnimationComponents();

}  // namespace engine
