#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class World;
class Physics2D;
class EventSystem;
class Routines;
class DelayedCalls;
namespace tween { class Tweens; }
class Renderer;
class AudioDevice;

struct EngineOptions {
    bool Headless = true;
    int Width = 720, Height = 1280;
    uint32_t Seed = 1;
    bool OpenAudio = true;  // headless runs open the null device either way
};

// Every engine subsystem of one running game, built and torn down in the right order.
// Tests and benchmarks make one to run a headless game in-process.
class Engine {
public:
    explicit Engine(const EngineOptions& options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return _current; }

    // One frame of `realDelta` seconds (headless and scripted runs pass 1/60).
    void Frame(float realDelta);

    const EngineOptions& Options() const { return _options; }
    World& GetWorld() { return *_world; }
    Physics2D& GetPhysics() { return *_physics; }
    EventSystem& GetEvents() { return *_events; }
    tween::Tweens& GetTweens() { return *_tweens; }
    Renderer& GetRenderer() { return *_renderer; }
    AudioDevice& GetAudio() { return *_audio; }

private:
    static inline Engine* _current = nullptr;
    Engine* _previous = nullptr;
    EngineOptions _options;
    // Declaration order is construction order; destruction runs backwards.
    std::unique_ptr<AudioDevice> _audio;
    std::unique_ptr<World> _world;
    std::unique_ptr<EventSystem> _events;
    std::unique_ptr<Physics2D> _physics;
    std::unique_ptr<Routines> _routines;
    std::unique_ptr<DelayedCalls> _delayed;
    std::unique_ptr<tween::Tweens> _tweens;
    std::unique_ptr<Renderer> _renderer;
};

}  // namespace engine
