#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/IRenderable.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// `Count` particles at `Time` seconds into each emission cycle.
struct ParticleBurst {
    float Time = 0;
    int Count = 1;
};

enum class ParticleSimulationSpace { Local, World };
// What happens once the system has stopped and its last particle is gone.
enum class ParticleStopAction { None, Disable, Destroy };

struct Particle {
    Vec2 Position;  // node-local (Local space) or world (World space)
    Vec2 Velocity;
    float Age = 0;
    float Lifetime = 1;
    float Size = 1;  // at birth; SizeOverLife scales it
    float Rotation = 0;
    float AngularVelocity = 0;
};

// Sparkles, sleep Zs, smoke, stars, bubbles and foam: small sprites emitted in bursts or
// continuously, moving under gravity, changing size and colour over their life.
//
// Steps on game time in its Update. Random values come from its own generator, seeded
// from the engine seed (the app's --seed), the component's creation order in the world
// and how often it was played, so a run with the same seed looks the same every time.
class ParticleSystem : public ComponentT<ParticleSystem>, public IRenderable {
public:
    const char* ClassName() const override { return "ParticleSystem"; }

    // Emission.
    float Duration = 1;          // seconds of one cycle
    bool Looping = true;         // repeat cycles until Stop
    bool PlayOnAwake = true;     // play whenever the component becomes enabled
    float RateOverTime = 10;     // particles per second
    std::vector<ParticleBurst> Bursts;
    int MaxParticles = 100;
    // Start values: [min, max] ranges.
    Vec2 StartLifetime{1, 1};
    Vec2 StartSpeed{1, 1};
    Vec2 StartSize{0.3f, 0.3f};
    Vec2 StartRotation{0, 0};    // degrees
    Vec2 AngularVelocity{0, 0};  // degrees per second
    // Shape: from a disc of ShapeRadius, towards Direction (degrees, 90 = up) within ConeAngle (full spread).
    float ShapeRadius = 0;
    float Direction = 90;
    float ConeAngle = 30;
    // Motion and looks.
    Vec2 Gravity{0, 0};          // units per second squared, in the simulation space
    Vec2 SizeOverLife{1, 1};     // size factor at birth and at death
    Color StartColor = Color::White();
    Color EndColor = Color::White().WithAlpha(0);
    SpritePtr Sprite;            // null: plain squares
    ParticleSimulationSpace SimulationSpace = ParticleSimulationSpace::Local;
    ParticleStopAction StopAction = ParticleStopAction::None;
    int SortingOrder = 0;
    bool Additive = false;       // glows add light instead of covering
    uint32_t RandomSeed = 0;     // 0: derived from the engine seed
    bool UseUnscaledTime = false;

    // Starts emitting from the cycle's start (nothing when already emitting).
    void Play(bool withChildren = true);
    // Stops emitting; particles alive finish their life.
    void Stop(bool withChildren = true);
    // Removes every particle alive.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // True while emitting or while particles are alive.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    bool IsEmitting() const { return _emitting; }
    // IsPlaying of this system or, with children, of any system below it.
    bool IsAlive(bool withChildren = true) const;
    size_t ParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Seconds into the current cycle.
    float Time() const { return static_cast<float>(_time); }
    // A particle's world position (for tests and attachment).
    Vec2 WorldPositionOf(const Particle& p) const;

    static void SetEngineSeed(uint32_t seed);
    static uint32_t EngineSeed();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void CollectDraws(RenderQueue& queue) override;
    const Component& RenderOwner() const override { return *this; }
    int RenderSortingOrder() const override { return SortingOrder; }

private:
    void Step(float dt);
    void EmitBursts(double from, double to);
    void EmitOne();
    void Seed();
    float Random01();
    float Range(Vec2 range);
    void FinishIfDone();

    std::vector<Particle> _particles;
    std::mt19937 _rng;
    bool _seeded = false;
    bool _emitting = false;
    bool _played = false;   // played since the last stop action
    double _time = 0;       // seconds since Play
    double _rateCarry = 0;  // fractional particles owed by the rate
    uint32_t _playCount = 0;
};

}  // namespace engine
