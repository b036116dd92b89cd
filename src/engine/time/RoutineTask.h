#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class Routines;

// What a suspended routine is waiting for.
enum class RoutineWait { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Condition };

// The scheduler's record of one started routine (its root coroutine and any nested ones).
struct RoutineTask {
    Routines* Scheduler = nullptr;
    Ref<Component> Owner;
    bool HasOwner = false;
    Routine::Handle Root;             // owned; null once finished or stopped
    std::coroutine_handle<> Resume;   // the innermost suspended coroutine
    RoutineWait Wait = RoutineWait::None;
    uint64_t Frame = 0;               // frame of the wait (end of frame: the frame to resume in)
    double Until = 0;                 // clock value for timed waits
    std::function<bool()> Ready;      // condition waits resume once this is true
    bool Running = false;
    bool Stopped = false;

    // Called by the awaitables when the routine suspends.
    void Park(std::coroutine_handle<> h, RoutineWait wait, double seconds = 0, std::function<bool()> ready = {});
};

}  // namespace engine
