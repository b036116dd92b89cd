#pragma once
#include <functional>
#include <utility>

#include "engine/time/Routine.h"
#include "engine/time/RoutineTask.h"

namespace engine {

// The things a Routine can co_await. Every wait resumes in a later frame: frame and time
// waits in the Timers phase (after Update), end-of-frame waits after rendering.

// Resumes in the next frame, whatever the time scale.
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().Task->Park(h, RoutineWait::NextFrame); }
    void await_resume() const noexcept {}
};

// Resumes after this frame has been rendered (the same frame when awaited before then).
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().Task->Park(h, RoutineWait::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Game time: stands still while the time scale is 0.
struct WaitSeconds {
    explicit WaitSeconds(float seconds) : Seconds(seconds) {}
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().Task->Park(h, RoutineWait::GameSeconds, Seconds); }
    void await_resume() const noexcept {}
};

// Real time: goes on while the game is paused.
struct WaitRealSeconds {
    explicit WaitRealSeconds(float seconds) : Seconds(seconds) {}
    float Seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().Task->Park(h, RoutineWait::RealSeconds, Seconds); }
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds, else checks it once a frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : Condition(std::move(condition)) {}
    std::function<bool()> Condition;
    bool await_ready() const { return !Condition || Condition(); }
    void await_suspend(Routine::Handle h) { h.promise().Task->Park(h, RoutineWait::Condition, 0, std::move(Condition)); }
    void await_resume() const noexcept {}
};

// Goes on once the condition no longer holds.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> condition) : Condition(std::move(condition)) {}
    std::function<bool()> Condition;
    bool await_ready() const { return !Condition || !Condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().Task->Park(h, RoutineWait::Condition, 0, [c = std::move(Condition)] { return !c(); });
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
