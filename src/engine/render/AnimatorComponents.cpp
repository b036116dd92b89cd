/*
 * Describes the animation components to the content registry, so that content can name them and
 * fill in their fields. Resolvers, which turn a path into a loaded object, come first, then the
 * enums and the burst struct, then the components that use them. The strings are the names content
 * uses and are separate from the C++ members: renaming a member leaves content working, while
 * changing a string breaks content that uses the old one.
 */
#include "engine/render/AnimatorComponents.h"

#include "engine/content/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/TextureCache.h"

namespace engine {

void RegisterAnimationComponents() {
    // Particle sprites are written as paths; the renderer's own registration may have given
    // sprites a resolver already, which is then kept.
    if (!registry_lookup::FindResolver(typeid(SpritePtr)))
        Registry::SetResourceResolver<SpritePtr>("Sprite", [](const std::string& path, SpritePtr& out, std::string& error) {
            // The result is written to `out` and the return value says whether it can be used;
            // `error` is filled only on failure. The two resolvers below keep to the same pattern.
            out = TextureCache::LoadSprite(path);
            if (!out) error = "no such picture";
            return out != nullptr;
        });
    // Resolvers are looked up by C++ type, so this one serves fields declared as exactly this
    // pointer type, such as Animator::Controller. Load caches by path, so animators naming the
    // same path share one controller, which works because parameter values and the current state
    // live in each Animator.
    Registry::SetResourceResolver<std::shared_ptr<const AnimatorController>>(
        "AnimatorController", [](const std::string& path, std::shared_ptr<const AnimatorController>& out, std::string& error) {
            out = AnimatorController::Load(path);
            // Load gives back only null and logs the detail itself, so the message sends the
            // reader to the log.
            if (!out) error = "not a readable animator controller (see the log)";
            return out != nullptr;
        });
    Registry::SetResourceResolver<std::shared_ptr<const SkeletonData>>(
        "SkeletonData", [](const std::string& path, std::shared_ptr<const SkeletonData>& out, std::string& error) {
            out = SkeletonData::Load(path);
            if (!out) error = "not a readable skeleton (see the log)";
            return out != nullptr;
        });

    // Content writes enum values as these words; a value added to the enum has no name in content
    // until it is listed here too.
    Registry::AddEnum<ParticleSimulationSpace>(
        "ParticleSimulationSpace", {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
    Registry::AddEnum<ParticleStopAction>("ParticleStopAction", {{"None", ParticleStopAction::None},
                                                                 {"Disable", ParticleStopAction::Disable},
                                                                 {"Destroy", ParticleStopAction::Destroy}});
    Registry::AddStruct<ParticleBurst>("ParticleBurst", [](auto& s) {
        s.Field("Time", &ParticleBurst::Time).Field("Count", &ParticleBurst::Count);
    });

    // Only settings are listed. The current state, elapsed time and parameter values are run-time
    // data that OnEnable sets up afresh.
    Registry::Add<Animator>("Animator", [](ClassBuilder<Animator>& c) {
        // The field is bound to the member itself and not to SetController, so the default state
        // is entered by OnEnable and not by the assignment.
        c.Field("Controller", &Animator::Controller)
            .Field("Speed", &Animator::Speed)
            .Field("UseUnscaledTime", &Animator::UseUnscaledTime);
    });
    // Play and Stop are registered as methods so that a clip event of that name, sent through the
    // Animator's default dispatcher, can start or stop a particle system on the same node. Both
    // ignore the event's argument.
    Registry::Add<ParticleSystem>("ParticleSystem", [](ClassBuilder<ParticleSystem>& c) {
        c.Field("Duration", &ParticleSystem::Duration)
            .Field("Looping", &ParticleSystem::Looping)
            .Field("PlayOnAwake", &ParticleSystem::PlayOnAwake)
            .Field("RateOverTime", &ParticleSystem::RateOverTime)
            .Field("Bursts", &ParticleSystem::Bursts)
            .Field("MaxParticles", &ParticleSystem::MaxParticles)
            .Field("StartLifetime", &ParticleSystem::StartLifetime)
            .Field("StartSpeed", &ParticleSystem::StartSpeed)
            .Field("StartSize", &ParticleSystem::StartSize)
            .Field("StartRotation", &ParticleSystem::StartRotation)
            .Field("AngularVelocity", &ParticleSystem::AngularVelocity)
            .Field("ShapeRadius", &ParticleSystem::ShapeRadius)
            .Field("Direction", &ParticleSystem::Direction)
            .Field("ConeAngle", &ParticleSystem::ConeAngle)
            .Field("Gravity", &ParticleSystem::Gravity)
            .Field("SizeOverLife", &ParticleSystem::SizeOverLife)
            .Field("StartColor", &ParticleSystem::StartColor)
            .Field("EndColor", &ParticleSystem::EndColor)
            .Field("Sprite", &ParticleSystem::Sprite)
            .Field("SimulationSpace", &ParticleSystem::SimulationSpace)
            .Field("StopAction", &ParticleSystem::StopAction)
            .Field("SortingOrder", &ParticleSystem::SortingOrder)
            .Field("Additive", &ParticleSystem::Additive)
            .Field("RandomSeed", &ParticleSystem::RandomSeed)
            .Field("UseUnscaledTime", &ParticleSystem::UseUnscaledTime)
            .Method("Play", [](ParticleSystem& p, const std::string&) { p.Play(); })
            .Method("Stop", [](ParticleSystem& p, const std::string&) { p.Stop(); });
    });
    // Two names differ from their members: SkeletonData fills SkeletonDataAsset and Color fills
    // Tint. No method is registered, so clip events find nothing to call here.
    Registry::Add<SkeletonAnimation>("SkeletonAnimation", [](ClassBuilder<SkeletonAnimation>& c) {
        c.Field("SkeletonData", &SkeletonAnimation::SkeletonDataAsset)
            .Field("InitialSkin", &SkeletonAnimation::InitialSkin)
            .Field("InitialAnimation", &SkeletonAnimation::InitialAnimation)
            .Field("Loop", &SkeletonAnimation::Loop)
            .Field("TimeScale", &SkeletonAnimation::TimeScale)
            .Field("SortingOrder", &SkeletonAnimation::SortingOrder)
            .Field("Color", &SkeletonAnimation::Tint)
            .Field("UseUnscaledTime", &SkeletonAnimation::UseUnscaledTime);
    });
}

}  // namespace engine
