#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct RoutineTask;

// The return type of a routine: a coroutine that spans frames by awaiting WaitNextFrame,
// WaitEndOfFrame, WaitSeconds, WaitRealSeconds, WaitUntil, WaitWhile or another Routine.
// A Routine does nothing until it is handed to StartRoutine (engine/time/Routines.h);
// awaiting one inside another routine runs it to its end before the caller goes on.
//
//     Routine Blink(Node* n) { for (;;) { n->SetActive(!n->ActiveSelf()); co_await WaitSeconds(0.5f); } }
//     StartRoutine(this, Blink(&GetNode()));
//
// Parameters are copied into the routine; a routine outlives the call that made it, so
// never take references to locals of the caller. Do not write routines as capturing lambdas:
// the captures live in the lambda object, which is gone after the first wait; use a member
// function or a free function with parameters instead.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            // A nested routine hands control straight back to the routine awaiting it.
            if (auto parent = h.promise().Parent) return parent;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* Task = nullptr;           // the scheduled routine this frame belongs to
        std::coroutine_handle<> Parent;        // set while awaited by another routine
        std::exception_ptr Error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); _h = std::exchange(o._h, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_h); }
    // Hands the coroutine frame over (the scheduler owns it from then on).
    Handle Release() { return std::exchange(_h, {}); }

    // co_await child: the child starts now, the caller resumes when it has finished.
    struct NestedAwaiter {
        Handle Child;
        bool await_ready() const noexcept { return !Child || Child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            Child.promise().Parent = parent;
            Child.promise().Task = parent.promise().Task;
            return Child;
        }
        void await_resume() {
            if (Child && Child.promise().Error) std::rethrow_exception(Child.promise().Error);
        }
    };
    NestedAwaiter operator co_await() & { return {_h}; }
    NestedAwaiter operator co_await() && { return {_h}; }

private:
    explicit Routine(Handle h) : _h(h) {}
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

}  // namespace engine
