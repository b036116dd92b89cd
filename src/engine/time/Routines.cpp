/*
 * Drives coroutines across frames from two world hooks, one for timers and one for the end of the
 * frame. Start runs a routine to its first wait, where the awaitable parks it with the handle to
 * resume and the condition to meet; a later pass finds the condition met and resumes it. Stopping
 * destroys the coroutine frame at once, or after it suspends if it is running. Finished entries
 * stay in the task list until Compact, which must wait until no pass is walking the list.
 */
#include "engine/time/Routines.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

namespace {
// Clocks add up float frame steps; a wait of 0.5 s must not slip a frame on rounding.
constexpr double TIME_EPSILON = 1e-5;

void LogRoutineError(const std::exception_ptr& error) {
    try {
        // Rethrowing is the way to reach the exception's type and message through an
        // exception_ptr.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        spdlog::error("routine ended by an exception: {}", e.what());
    } catch (...) {
        spdlog::error("routine ended by an unknown exception");
    }
}
}  // namespace

Routines* Routines::_current = nullptr;

void RoutineTask::Park(std::coroutine_handle<> h, RoutineWait wait, double seconds, std::function<bool()> ready) {
    // The scheduler does the work because the wait depends on its clock and on whether its
    // end-of-frame pass is running.
    Scheduler->Park(*this, h, wait, seconds, std::move(ready));
}

bool RoutineHandle::IsRunning() const {
    auto task = _task.lock();
    // A routine that stops itself keeps its root until it suspends, so the stopped flag has to be
    // tested too.
    return task && task->Root && !task->Stopped;
}

void RoutineHandle::Stop() {
    // The scheduler pointer is null once the scheduler is destroyed, so a handle that outlives it
    // stops nothing.
    if (auto task = _task.lock(); task && task->Scheduler) task->Scheduler->StopTask(*task);
    _task.reset();
}

Routines::Routines(World& world) : _previous(_current), _world(world) {
    _current = this;
    _timersHook = world.AddPhaseHook(FramePhase::Timers, [this] { RunTimers(); });
    _endOfFrameHook = world.AddPhaseHook(FramePhase::EndOfFrame, [this] { RunEndOfFrame(); });
    _destroyListener = world.AddDestroyListener([this](Component& c) { StopAll(&c); });
    _disableListener = world.AddDisableListener([this](Component& c) {
        // Only leaving the active hierarchy ends routines; a disabled component keeps them.
        if (!c.NodePtr() || !c.GetNode().ActiveInHierarchy()) StopAll(&c);
    });
}

Routines::~Routines() {
    // The hooks and listeners capture this, so they are removed before anything is torn down.
    _world.RemovePhaseHook(_timersHook);
    _world.RemovePhaseHook(_endOfFrameHook);
    _world.RemoveDestroyListener(_destroyListener);
    _world.RemoveDisableListener(_disableListener);
    ++_passDepth;  // frames torn down here may try to start or stop routines
    // The size is read again on each turn, so a routine started by a dying frame is torn down as
    // well.
    for (size_t i = 0; i < _tasks.size(); ++i) {
        auto task = _tasks[i];
        task->Stopped = true;
        DestroyFrame(*task);
        task->Scheduler = nullptr;
    }
    _tasks.clear();
    if (_current == this) _current = _previous;
}

RoutineHandle Routines::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (owner && (!owner->NodePtr() || !owner->GetNode().ActiveInHierarchy() || owner->IsDestroyPending())) {
        spdlog::warn("routine not started: its owner ({}) is inactive or destroyed", owner->ClassName());
        return {};
    }
    auto task = std::make_shared<RoutineTask>();
    task->Scheduler = this;
    task->Owner = owner;
    task->HasOwner = owner != nullptr;
    task->Root = routine.Release();
    // Must be set before the first resume: awaitables find the task through the promise, and
    // nested routines copy it from their parent.
    task->Root.promise().Task = task.get();
    task->Resume = task->Root;
    _tasks.push_back(task);
    Resume(task);  // runs now up to its first wait
    // Without this, many short routines started between passes would pile up in the list.
    if (_passDepth == 0 && _tasks.size() > 32) Compact();
    return RoutineHandle(task);
}

void Routines::Stop(RoutineHandle& handle) { handle.Stop(); }

void Routines::StopAll(const Component* owner) {
    if (!owner || _tasks.empty()) return;
    ++_passDepth;  // frames destroyed here may start routines; keep the list still
    // Reading the size on each turn also catches routines the same owner starts during the loop.
    for (size_t i = 0; i < _tasks.size(); ++i) {
        auto task = _tasks[i];
        if (task->HasOwner && task->Root && task->Owner.Raw() == owner) StopTask(*task);
    }
    --_passDepth;
}

size_t Routines::RunningCount(const Component* owner) const {
    return static_cast<size_t>(std::count_if(_tasks.begin(), _tasks.end(), [&](const auto& t) {
        return t->Root && !t->Stopped && (!owner || (t->HasOwner && t->Owner.Raw() == owner));
    }));
}

void Routines::Park(RoutineTask& task, std::coroutine_handle<> h, RoutineWait wait, double seconds,
                    std::function<bool()> ready) {
    const Time& clock = _world.Clock();
    // This may belong to a nested routine. When that one finishes, its final awaiter passes
    // control to its parent, so the scheduler needs just this one handle.
    task.Resume = h;
    task.Wait = wait;
    task.Frame = clock.FrameCount;
    task.Ready = std::move(ready);
    switch (wait) {
        case RoutineWait::EndOfFrame:
            // Awaited while end-of-frame routines run: that is the next frame's end.
            task.Frame = clock.FrameCount + (_inEndOfFrame ? 1 : 0);
            break;
        // At game time 2.0 a wait of 0.5 stores 2.5.
        case RoutineWait::GameSeconds: task.Until = clock.GameTime + seconds; break;
        case RoutineWait::RealSeconds: task.Until = clock.RealTime + seconds; break;
        default: break;
    }
}

bool Routines::OwnerAllows(const RoutineTask& task) const {
    if (!task.HasOwner) return true;
    const Component* c = task.Owner.Get();
    return c && c->NodePtr() && c->GetNode().ActiveInHierarchy() && !c->IsDestroyPending();
}

void Routines::Resume(const std::shared_ptr<RoutineTask>& task) {
    // Resuming a coroutine that is already running is undefined behaviour, hence the Running test.
    if (!task->Root || task->Stopped || task->Running) return;
    if (!OwnerAllows(*task)) {
        StopTask(*task);
        return;
    }
    // The old wait is cleared before resuming, because the routine may park again inside resume()
    // and clearing afterwards would wipe the new wait.
    task->Wait = RoutineWait::None;
    task->Ready = nullptr;
    const auto h = std::exchange(task->Resume, {});
    task->Running = true;
    // Returns when the routine parks or ends. An exception in its body does not come out here; the
    // promise stores it.
    h.resume();
    task->Running = false;
    if (task->Root && task->Root.done()) {
        // A nested routine's error is rethrown in its parent, so just an error that the root let
        // through is logged.
        if (task->Root.promise().Error) LogRoutineError(task->Root.promise().Error);
        DestroyFrame(*task);
    } else if (task->Stopped) {
        DestroyFrame(*task);  // stopped from inside itself
    }
}

void Routines::StopTask(RoutineTask& task) {
    if (task.Stopped) return;
    task.Stopped = true;
    task.Wait = RoutineWait::None;
    task.Ready = nullptr;
    if (!task.Running) DestroyFrame(task);  // a running routine is destroyed once it suspends
}

// The root is set to null before it is destroyed, so a call that comes back here from a destructor
// cannot destroy it twice. Nested routines held as locals or temporaries in the frame go with it.
void Routines::DestroyFrame(RoutineTask& task) {
    // Locals of the frame are destroyed here and may reach back into the scheduler.
    if (auto root = std::exchange(task.Root, {})) root.destroy();
    task.Resume = {};
    task.Ready = nullptr;
}

void Routines::RunTimers() {
    ++_passDepth;
    const Time& clock = _world.Clock();
    // Routines started during the pass are appended after this count and have already run to their
    // first wait.
    const size_t count = _tasks.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy of the shared pointer, because a routine that starts another can reallocate the
        // list.
        auto task = _tasks[i];
        if (!task->Root || task->Stopped || task->Running) continue;
        if (!OwnerAllows(*task)) {
            StopTask(*task);
            continue;
        }
        // A routine parked in frame 7 resumes in frame 8 at the earliest, even after a wait of
        // zero seconds.
        if (task->Frame >= clock.FrameCount) continue;  // waits always span a frame
        bool ready = false;
        switch (task->Wait) {
            case RoutineWait::NextFrame: ready = true; break;
            // With a target of 2.5, a clock at 2.499995 already counts as due.
            case RoutineWait::GameSeconds: ready = clock.GameTime + TIME_EPSILON >= task->Until; break;
            case RoutineWait::RealSeconds: ready = clock.RealTime + TIME_EPSILON >= task->Until; break;
            case RoutineWait::Condition:
                try {
                    // The condition is asked once per pass, and an empty one counts as met.
                    ready = !task->Ready || task->Ready();
                } catch (const std::exception& e) {
                    spdlog::error("routine stopped: its wait condition threw: {}", e.what());
                    StopTask(*task);
                    continue;
                }
                break;
            default: break;
        }
        if (ready) Resume(task);
    }
    --_passDepth;
    if (_passDepth == 0) Compact();
}

void Routines::RunEndOfFrame() {
    ++_passDepth;
    _inEndOfFrame = true;
    const uint64_t frame = _world.Clock().FrameCount;
    const size_t count = _tasks.size();
    for (size_t i = 0; i < count; ++i) {
        auto task = _tasks[i];
        // Parked in frame 7 before this pass, a routine has frame 7 and resumes now. Parked during
        // the pass it has frame 8, which fails the test until the next frame's end.
        if (task->Root && !task->Stopped && task->Wait == RoutineWait::EndOfFrame && task->Frame <= frame) Resume(task);
    }
    _inEndOfFrame = false;
    --_passDepth;
    if (_passDepth == 0) Compact();
}

void Routines::Compact() {
    // Tests the root, not the stopped flag: a routine that stopped itself but has not yet
    // suspended must keep its entry.
    std::erase_if(_tasks, [](const std::shared_ptr<RoutineTask>& t) { return !t->Root; });
}

RoutineHandle StartRoutine(Component* owner, Routine routine) {
    if (Routines* r = Routines::Current()) return r->Start(owner, std::move(routine));
    // The routine passed in is destroyed on return without having run.
    spdlog::error("StartRoutine: no routine scheduler exists");
    return {};
}

RoutineHandle StartRoutine(Routine routine) { return StartRoutine(nullptr, std::move(routine)); }

void StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void StopAllRoutines(const Component* owner) {
    if (Routines* r = Routines::Current()) r->StopAll(owner);
}

}  // namespace engine
