#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "engine/time/RoutineTask.h"
#include "engine/time/Waits.h"

namespace engine {

class World;
class Component;

// Runs routines. A routine starts at once and runs up to its first wait; frame and seconds
// waits resume in the world's Timers phase, end-of-frame waits in its EndOfFrame phase.
// A routine with an owner stops (its coroutine is destroyed, never resumed) when the owner is
// destroyed or its node leaves the active hierarchy, as the game expects: deactivating an
// object ends its work in progress. Disabling only the component does not stop them.
//
// One scheduler per world, owned by the app (or a test) and created after the world; while it
// exists Routines::Current() reaches it and the free StartRoutine/StopRoutine use it.
// Create it before DelayedCalls and Tweens so routines resume first in the Timers phase.
class Routines {
public:
    explicit Routines(World& world);
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    static Routines* Current() { return _current; }

    // An owner whose node is inactive cannot start routines (nothing runs, the handle is empty).
    RoutineHandle Start(Component* owner, Routine routine);
    // Without an owner the routine runs until it ends or is stopped.
    RoutineHandle Start(Routine routine) { return Start(nullptr, std::move(routine)); }
    void Stop(RoutineHandle& handle);
    void StopAll(const Component* owner);
    // Running routines of an owner (all of them for null).
    size_t RunningCount(const Component* owner = nullptr) const;

    // The two passes, normally run by the world's phase hooks.
    void RunTimers();
    void RunEndOfFrame();

private:
    friend struct RoutineTask;
    friend class RoutineHandle;
    void Park(RoutineTask& task, std::coroutine_handle<> h, RoutineWait wait, double seconds,
              std::function<bool()> ready);
    bool OwnerAllows(const RoutineTask& task) const;
    void Resume(const std::shared_ptr<RoutineTask>& task);
    void StopTask(RoutineTask& task);
    void DestroyFrame(RoutineTask& task);
    void Compact();

    static Routines* _current;
    Routines* _previous = nullptr;
    World& _world;
    std::vector<std::shared_ptr<RoutineTask>> _tasks;  // start order
    int _timersHook = 0;
    int _endOfFrameHook = 0;
    int _destroyListener = 0;
    int _disableListener = 0;
    int _passDepth = 0;
    bool _inEndOfFrame = false;
};

// Shorthands on Routines::Current(); with no scheduler they log and do nothing.
RoutineHandle StartRoutine(Component* owner, Routine routine);
RoutineHandle StartRoutine(Routine routine);
void StopRoutine(RoutineHandle& handle);
void StopAllRoutines(const Component* owner);

}  // namespace engine
