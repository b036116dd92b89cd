/*
 * Builds the subsystems of a game in order of dependence, advances them frame by frame through the
 * world's tick and takes them down in reverse. The world comes before the subsystems constructed
 * from it, and the renderer last because it attaches to both world and events.
 */
#include "engine/Engine.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Haptics.h"
#include "engine/input/EventSystem.h"
#include "engine/input/KeyInput.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/Routines.h"
#include "engine/tween/Tweens.h"

namespace engine {

// Remembers the engine that was current. Nested engines must therefore be destroyed newest first,
// or Current() would end up naming the wrong one.
Engine::Engine(const EngineOptions& options) : _previous(_current), _options(options) {
    _current = this;
    ParticleSystem::SetEngineSeed(options.Seed);
    PointerInput::Reset();
    _audio = std::make_unique<AudioDevice>();
    if (options.OpenAudio) _audio->Open(options.Headless);
    Haptics::Open(options.Headless);
    _world = std::make_unique<World>();
    _events = std::make_unique<EventSystem>(*_world);
    _physics = std::make_unique<Physics2D>(*_world);
    _routines = std::make_unique<Routines>(*_world);
    _delayed = std::make_unique<DelayedCalls>(*_world);
    _tweens = std::make_unique<tween::Tweens>(*_world);
    RendererOptions ro;
    ro.Width = options.Width;
    ro.Height = options.Height;
    ro.Headless = options.Headless;
    _renderer = std::make_unique<Renderer>(ro);
    _renderer->Attach(*_world);
    _renderer->ConnectInput(*_events);
}

Engine::~Engine() {
    // Scenes go first so that components let go of subsystems while they still exist.
    std::vector<Node*> roots;
    // Copied to plain pointers so that the loop does not walk the world's own list while its roots
    // are being destroyed.
    for (auto& root : _world->Roots()) roots.push_back(root.get());
    for (Node* root : roots) _world->DestroyImmediate(root);
    _renderer.reset();
    _tweens.reset();
    _delayed.reset();
    _routines.reset();
    _physics.reset();
    _events.reset();
    _world.reset();
    Haptics::Close();
    _audio.reset();
    _current = _previous;
}

void Engine::Frame(float realDelta) {
    KeyInput::BeginFrame();
    _world->Tick(realDelta);
}

}  // namespace engine
