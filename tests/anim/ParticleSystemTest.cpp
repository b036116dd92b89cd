/*
 * Runs particle systems in a ticking world and checks how many particles live, when emission and
 * playback end, how particles move, and that equal seeds repeat a run. Many tests build a one-shot
 * burst with a fixed lifetime, so counts can be worked out from frames of 1/60 s. The engine seed
 * is global: the fixture sets it before a test and sets it to 1 afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { ParticleSystem::SetEngineSeed(1234); }
    void TearDown() override { ParticleSystem::SetEngineSeed(1); }
    // A one-shot burst with no continuous emission.
    ParticleSystem* Burst(World& world, int count, float lifetime) {
        Node* node = world.CreateNode("Sparkle");
        auto* ps = node->AddComponent<ParticleSystem>();
        ps->Looping = false;
        ps->Duration = 0.5f;
        ps->RateOverTime = 0;
        ps->Bursts = {{0, count}};
        ps->StartLifetime = {lifetime, lifetime};
        return ps;
    }
    void Frames(World& w, int n) { for (int i = 0; i < n; ++i) w.Tick(); }
    World world;
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountCappedByMaxParticles) {
    struct Case { int Count, Max, Expected; };
    // Systems from earlier cases stay in the same world, but counts are read per system. The 11
    // frames are 0.18 s of a 1 s lifetime, so no particle dies before the second check.
    for (Case c : {Case{12, 100, 12}, {12, 5, 5}, {0, 100, 0}}) {
        ParticleSystem* ps = Burst(world, c.Count, 1);
        ps->MaxParticles = c.Max;
        Frames(world, 1);
        EXPECT_EQ(ps->ParticleCount(), static_cast<size_t>(c.Expected)) << c.Count << "/" << c.Max;
        Frames(world, 10);
        EXPECT_EQ(ps->ParticleCount(), static_cast<size_t>(c.Expected)) << "a burst fires once";
    }
}

TEST_F(ParticleSystemTest, BurstsRepeatEveryCycleWhenLooping) {
    ParticleSystem* ps = Burst(world, 3, 10);
    ps->Looping = true;
    ps->Bursts.push_back({0.25f, 2});
    Frames(world, 61);  // just past 1 s: two whole cycles of 0.5 s and the start of a third
    // Bursts of 3 come at 0, 0.5 and 1 s, bursts of 2 at 0.25 and 0.75 s: 9 + 4 = 13. The 10 s
    // lifetime keeps them all alive.
    EXPECT_EQ(ps->ParticleCount(), 3u * 3 + 2u * 2);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = Burst(world, 8, 0.5f);
    Frames(world, 1);
    Frames(world, 28);  // 0.48 s old
    EXPECT_EQ(ps->ParticleCount(), 8u);
    EXPECT_TRUE(ps->IsPlaying());
    // Frame 31 is 0.52 s, past both the lifetime and the duration, so no particle is left and none
    // will follow.
    Frames(world, 2);
    EXPECT_EQ(ps->ParticleCount(), 0u);
    EXPECT_FALSE(ps->IsPlaying()) << "emission ended with the 0.5 s duration";
}

TEST_F(ParticleSystemTest, StopEndsEmissionButPlaysOnUntilTheLastParticleDies) {
    Node* node = world.CreateNode("Smoke");
    auto* ps = node->AddComponent<ParticleSystem>();
    ps->RateOverTime = 30;
    ps->StartLifetime = {1, 1};
    Frames(world, 30);
    const size_t alive = ps->ParticleCount();
    // 30 a second for half a second gives 15; one either way allows for where the first emission
    // falls.
    EXPECT_NEAR(static_cast<double>(alive), 15, 1);
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());
    size_t last = alive;
    for (int i = 0; i < 55; ++i) {
        world.Tick();
        EXPECT_LE(ps->ParticleCount(), last) << "nothing new after Stop";
        last = ps->ParticleCount();
    }
    EXPECT_TRUE(ps->IsPlaying()) << "the youngest are 0.93 s old";
    Frames(world, 10);
    EXPECT_FALSE(ps->IsPlaying());
    ps->Play();
    EXPECT_TRUE(ps->IsEmitting());
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesAndStopActionDestroysTheEffect) {
    ParticleSystem* ps = Burst(world, 5, 0.2f);
    ps->StopAction = ParticleStopAction::Destroy;
    Ref<Node> node = &ps->GetNode();
    Frames(world, 1);
    EXPECT_EQ(ps->ParticleCount(), 5u);
    // 41 frames are 0.68 s, past the 0.2 s lifetime and the 0.5 s duration. The result is read
    // through the Ref, since ps belongs to the node that goes.
    Frames(world, 40);
    EXPECT_FALSE(node) << "a finished one-shot effect removes itself";

    ParticleSystem* other = Burst(world, 5, 10);
    Frames(world, 1);
    other->Clear();
    EXPECT_EQ(other->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildSystems) {
    ParticleSystem* parent = Burst(world, 2, 10);
    Node* childNode = parent->GetNode().CreateChild("Glow");
    auto* child = childNode->AddComponent<ParticleSystem>();
    // The child can't start by itself, so its emission after the parent's Play proves the call was
    // passed down.
    child->PlayOnAwake = false;
    child->RateOverTime = 60;
    child->StartLifetime = {10, 10};
    parent->Play();  // already emitting itself: only the child starts
    EXPECT_TRUE(child->IsEmitting());
    Frames(world, 5);
    parent->Stop();
    EXPECT_FALSE(child->IsEmitting());
    EXPECT_TRUE(parent->IsAlive());
    parent->Clear();
    EXPECT_EQ(child->ParticleCount(), 0u);
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticleSystemTest, HidingTheEmitterClearsItAndShowingItPlaysAgain) {
    ParticleSystem* ps = Burst(world, 4, 10);
    Frames(world, 2);
    ps->GetNode().SetActive(false);
    // The 10 s lifetime rules out natural death, so the zero comes from hiding the node.
    EXPECT_EQ(ps->ParticleCount(), 0u);
    ps->GetNode().SetActive(true);
    Frames(world, 1);
    EXPECT_EQ(ps->ParticleCount(), 4u) << "play on awake bursts again";
}

TEST_F(ParticleSystemTest, MotionFollowsSpeedGravityAndTheSimulationSpace) {
    Node* node = world.CreateNode("Stars");
    node->SetPosition({5, 0, 0});
    auto* ps = node->AddComponent<ParticleSystem>();
    ps->Looping = false;
    ps->RateOverTime = 0;
    ps->Bursts = {{0, 1}};
    ps->StartLifetime = {10, 10};
    ps->StartSpeed = {2, 2};
    ps->ConeAngle = 0;  // straight up
    ps->Gravity = {0, -1};
    // The first frame creates the particle and the next 60 age it by 1 s: velocity 2 - 1 = 1 and
    // height 2 - 0.5 = 1.5. The wider height tolerance covers stepping by frames instead of exact
    // integration.
    Frames(world, 1);
    Frames(world, 60);
    ASSERT_EQ(ps->ParticleCount(), 1u);
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.Velocity.y, 1, 1e-3f);
    EXPECT_NEAR(p.Position.x, 0, 1e-4f);
    EXPECT_NEAR(p.Position.y, 1.5f, 0.02f);
    node->SetPosition({6, 0, 0});
    EXPECT_NEAR(ps->WorldPositionOf(p).x, 6, 1e-4f) << "local particles move with the emitter";

    ps->SimulationSpace = ParticleSimulationSpace::World;
    // The one-shot emission is over, so Play starts it again. The first particle still lives,
    // which makes the new one index 1; it is born with the emitter at x = 6.
    ps->Play();
    Frames(world, 1);
    ASSERT_EQ(ps->ParticleCount(), 2u);
    node->SetPosition({0, 0, 0});
    EXPECT_NEAR(ps->WorldPositionOf(ps->Particles()[1]).x, 6, 1e-4f) << "world particles stay where they were born";
}

// The positions of every particle after a second of a busy emitter.
std::vector<float> Simulate(uint32_t engineSeed, uint32_t ownSeed = 0) {
    // The seed is set before the systems exist. An own seed of 0 leaves the engine seed in charge,
    // which is why runs with 77 and 78 differ.
    ParticleSystem::SetEngineSeed(engineSeed);
    World world;
    world.CreateNode("Other")->AddComponent<ParticleSystem>()->RateOverTime = 5;
    auto* ps = world.CreateNode("Foam")->AddComponent<ParticleSystem>();
    ps->RateOverTime = 40;
    ps->StartLifetime = {0.5f, 2};
    ps->StartSpeed = {0.5f, 3};
    ps->ConeAngle = 120;
    ps->ShapeRadius = 1;
    ps->RandomSeed = ownSeed;
    for (int i = 0; i < 60; ++i) world.Tick();
    std::vector<float> out;
    for (auto& p : ps->Particles()) { out.push_back(p.Position.x); out.push_back(p.Position.y); out.push_back(p.Size); }
    return out;
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    const auto a = Simulate(77), b = Simulate(77), c = Simulate(78);
    // Two empty results would make the equality below pass without comparing anything.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(Simulate(77, 5), Simulate(78, 5)) << "a system's own seed overrides the engine's";
}

TEST_F(ParticleSystemTest, RateEmitsEvenlyAndPausedTimeStopsEverything) {
    Node* node = world.CreateNode("Zs");
    auto* ps = node->AddComponent<ParticleSystem>();
    ps->RateOverTime = 12;
    ps->StartLifetime = {100, 100};
    Frames(world, 60);
    // 12 a second is one particle per five frames, so 60 frames give exactly 12, and the 100 s
    // lifetime loses none.
    EXPECT_EQ(ps->ParticleCount(), 12u);
    world.Clock().TimeScale = 0;
    const Vec2 where = ps->Particles()[0].Position;
    Frames(world, 30);
    EXPECT_EQ(ps->ParticleCount(), 12u);
    EXPECT_EQ(ps->Particles()[0].Position, where);
}

}  // namespace
