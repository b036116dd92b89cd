/*
 * Simulates one emitter's particles and turns them into draw commands. Update hands a clock delta
 * to Step, which ages and moves the living particles, emits bursts and then rate-based ones, and
 * finally checks whether the effect has ended. CollectDraws reads the same particle list and
 * submits one quad per visible particle. Play marks the generator unseeded and the first random
 * draw seeds it, so the order of draws decides how a run looks.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderQueue.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

uint32_t& EngineSeedValue() {
    static uint32_t seed = 1;
    return seed;
}

// splitmix64 finaliser: spreads nearby inputs (creation orders 1, 2, 3...) far apart.
uint32_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((x ^ (x >> 31)) & 0xFFFFFFFFu);
}

}  // namespace

void ParticleSystem::SetEngineSeed(uint32_t seed) { EngineSeedValue() = seed; }
uint32_t ParticleSystem::EngineSeed() { return EngineSeedValue(); }

void ParticleSystem::OnEnable() {
    RegisterRenderable();
    if (PlayOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    UnregisterRenderable();
    // Particles do not outlive a hidden emitter: showing it again starts afresh.
    _emitting = false;
    _particles.clear();
    _rateCarry = 0;
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren && NodePtr()) {
        for (auto* ps : GetNode().GetComponentsInChildren<ParticleSystem>(true))
            if (ps != this) ps->Play(false);
    }
    // Children have been started by now; this holds back only this system's own restart. After a
    // Stop, particles still alive carry on beside the new cycle.
    if (_emitting) return;
    _emitting = true;
    _played = true;
    _time = 0;
    _rateCarry = 0;
    ++_playCount;
    _seeded = false;  // seeded at the first step, when the creation order is known
}

void ParticleSystem::Stop(bool withChildren) {
    if (withChildren && NodePtr())
        for (auto* ps : GetNode().GetComponentsInChildren<ParticleSystem>(true))
            if (ps != this) ps->Stop(false);
    // _played stays set, so the stop action still runs once the last particle dies.
    _emitting = false;
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren && NodePtr())
        for (auto* ps : GetNode().GetComponentsInChildren<ParticleSystem>(true))
            if (ps != this) ps->Clear(false);
    _particles.clear();
    _rateCarry = 0;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (IsPlaying()) return true;
    if (!withChildren || !NodePtr()) return false;
    for (auto* ps : GetNode().GetComponentsInChildren<ParticleSystem>(true))
        if (ps->IsPlaying()) return true;
    return false;
}

void ParticleSystem::Seed() {
    const uint32_t base = RandomSeed != 0 ? RandomSeed : EngineSeed();
    // A nonzero RandomSeed leaves the creation order out: systems sharing it and the same play
    // count draw the same numbers.
    const uint64_t order = RandomSeed != 0 ? 0 : Sequence();
    _rng.seed(Mix((static_cast<uint64_t>(base) << 32) ^ (order * 0x100000001B3ull) ^ _playCount));
    _seeded = true;
}

// The result lies in [0, 1): 16777215 / 16777216 fits a float exactly, so it never rounds up to 1.
// Seeding on demand lets Emit work before any Play.
float ParticleSystem::Random01() {
    if (!_seeded) Seed();
    // 24 bits of the engine's own bit stream: the same on every standard library.
    return static_cast<float>(_rng() >> 8) * (1.0f / 16777216.0f);
}

// Takes a random number even when both ends are equal, so narrowing a range does not shift the
// draws that follow.
float ParticleSystem::Range(Vec2 range) {
    const float t = Random01();
    return range.x + (range.y - range.x) * t;
}

// Particles beyond MaxParticles are dropped, not owed to a later step.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < MaxParticles; ++i) EmitOne();
}

// Each particle takes eight random numbers in a fixed order; reordering these lines changes the
// look of every seeded run.
void ParticleSystem::EmitOne() {
    Particle p;
    // Point in the disc (sqrt keeps the spread even), direction in the cone.
    const float radius = ShapeRadius * std::sqrt(Random01());
    const float around = Random01() * 360.0f * DEG_TO_RAD;
    const Vec2 local{radius * std::cos(around), radius * std::sin(around)};
    // With Direction 90 and ConeAngle 30 the angle falls between 75 and 105 degrees.
    const float angle = (Direction + (Random01() - 0.5f) * ConeAngle) * DEG_TO_RAD;
    const Vec2 dir{std::cos(angle), std::sin(angle)};
    const float speed = Range(StartSpeed);
    p.Lifetime = Range(StartLifetime);
    p.Size = Range(StartSize);
    p.Rotation = Range(StartRotation);
    p.AngularVelocity = Range(AngularVelocity);
    if (SimulationSpace == ParticleSimulationSpace::World && NodePtr()) {
        // World particles take the node's transform once, at birth. The direction is normalised so
        // the node's scale does not alter the speed, and one shrunk to almost nothing falls back
        // to the untransformed direction.
        const Affine2& m = GetNode().WorldMatrix();
        p.Position = m.Apply(local);
        Vec2 wd = m.ApplyVector(dir);
        const float len = wd.Length();
        wd = len > 1e-6f ? wd / len : dir;
        p.Velocity = wd * speed;
        p.Rotation += GetNode().Rotation();
    } else {
        p.Position = local;
        p.Velocity = dir * speed;
    }
    _particles.push_back(p);
}

// The window is half-open, so a burst on the edge between two steps fires once. With Duration 2, a
// burst at 0.5 and a step from 3.9 to 4.6, the search starts in cycle 1 (2.5, too early) and fires
// in cycle 2 at 4.5. One step covers at most 64 cycles.
void ParticleSystem::EmitBursts(double from, double to) {
    if (Bursts.empty() || to <= from) return;
    const double cycle = Looping && Duration > 0 ? Duration : 0;
    const double firstCycle = cycle > 0 ? std::floor(from / cycle) : 0;
    for (int k = 0; k < 64; ++k) {
        const double start = cycle > 0 ? (firstCycle + k) * cycle : 0;
        if (start >= to) break;
        for (auto& b : Bursts) {
            const double t = start + b.Time;
            if (t >= from && t < to) Emit(b.Count);
        }
        if (cycle <= 0) break;
    }
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;  // paused game time: everything holds still
    for (auto& p : _particles) p.Age += dt;
    // The dead go before anything moves, and new particles come after, so those start at age 0
    // exactly where they were emitted.
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });
    for (auto& p : _particles) {
        p.Velocity = p.Velocity + Gravity * dt;
        p.Position = p.Position + p.Velocity * dt;
        p.Rotation += p.AngularVelocity * dt;
    }
    if (_emitting) {
        const double from = _time;
        double to = _time + dt;
        // A one-shot emits nothing past its end: with Duration 1, a step from 0.9 to 1.2 counts
        // only 0.1 seconds.
        if (!Looping) to = std::min<double>(to, Duration);
        EmitBursts(from, to);
        // At rate 10 and steps of 0.016 each step owes 0.16; the seventh reaches 1.12, emits one
        // and carries 0.12.
        _rateCarry += RateOverTime * std::max(0.0, to - from);
        const int owed = static_cast<int>(std::floor(_rateCarry));
        _rateCarry -= owed;
        Emit(owed);
        _time += dt;
        if (!Looping && _time >= Duration) _emitting = false;
    }
    FinishIfDone();
}

void ParticleSystem::FinishIfDone() {
    // An effect ends when it and every system below it are done (a blink's stars included).
    if (!_played || IsAlive(true)) return;
    // Cleared before acting, so the action runs once per Play. Disable and Destroy act on the
    // whole node, not just this component.
    _played = false;
    switch (StopAction) {
        case ParticleStopAction::None: break;
        case ParticleStopAction::Disable: GetNode().SetActive(false); break;
        case ParticleStopAction::Destroy: World::Get().Destroy(&GetNode()); break;
    }
}

void ParticleSystem::Update() {
    const auto& clock = World::Get().Clock();
    Step(UseUnscaledTime ? clock.RealDeltaTime : clock.DeltaTime);
}

Vec2 ParticleSystem::WorldPositionOf(const Particle& p) const {
    if (SimulationSpace == ParticleSimulationSpace::World || !NodePtr()) return p.Position;
    return GetNode().WorldMatrix().Apply(p.Position);
}

void ParticleSystem::CollectDraws(RenderQueue& queue) {
    if (_particles.empty()) return;
    const Node& node = GetNode();
    const bool local = SimulationSpace == ParticleSimulationSpace::Local;
    const Affine2& m = node.WorldMatrix();
    // Only the x scale counts, without its sign, so world particles keep their proportions.
    const float worldScale = std::fabs(node.LossyScale().x);
    // Aspect of the sprite: its longer side is the particle's size.
    Vec2 shape{1, 1};
    Rect uv{0, 0, 1, 1};
    if (Sprite) {
        const Vec2 ws = Sprite->WorldSize();
        const float longest = std::max(ws.x, ws.y);
        // A 2 x 1 sprite gives (1, 0.5); one without extent stays square.
        if (longest > 0) shape = ws / longest;
        uv = Sprite->Uv();
    }
    int sub = 0;
    for (const auto& p : _particles) {
        // A zero lifetime counts as the end of life, which avoids dividing by zero.
        const float life = p.Lifetime > 0 ? Clamp(p.Age / p.Lifetime, 0, 1) : 1;
        const float size = p.Size * Lerp(SizeOverLife.x, SizeOverLife.y, life);
        const Color tint{Lerp(StartColor.r, EndColor.r, life), Lerp(StartColor.g, EndColor.g, life),
                         Lerp(StartColor.b, EndColor.b, life), Lerp(StartColor.a, EndColor.a, life)};
        if (tint.a <= 0 || size <= 0) continue;
        // Local particles follow the node's whole transform; world ones only its scale.
        const Affine2 full = local ? m * Affine2::Compose(p.Position, p.Rotation, shape * size)
                                   : Affine2::Compose(p.Position, p.Rotation, shape * (size * worldScale));
        DrawCommand cmd;
        cmd.Tex = Sprite && Sprite->Tex ? Sprite->Tex.get() : nullptr;
        const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (int i = 0; i < 4; ++i) cmd.Corners[i] = full.Apply(corners[i]);
        cmd.Uv = uv;
        cmd.Tint = tint;
        cmd.SortingOrder = SortingOrder;
        cmd.Sequence = Sequence();
        // Follows emission order, since push_back and erase_if keep the list oldest first.
        cmd.SubOrder = sub++;
        cmd.Layer = node.Layer();
        cmd.Blend = Additive ? BlendMode::Additive : BlendMode::Alpha;
        queue.Submit(cmd);
    }
}

}  // namespace engine
