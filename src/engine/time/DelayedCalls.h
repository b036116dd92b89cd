#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class World;

// Calls a function once after some seconds of game time (or real time), bound to an owner:
// a call whose owner is destroyed (or marked for destruction) before it is due never runs.
// Due calls run in the world's Timers phase, at the earliest in the next frame, in order of
// due time. One per world, owned by the app or a test; DelayedCalls::Current() reaches it.
class DelayedCalls {
public:
    explicit DelayedCalls(World& world);
    ~DelayedCalls();
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    static DelayedCalls* Current() { return _current; }

    // Returns an id for Cancel. A null owner makes the call depend on nothing.
    int Invoke(const Object* owner, float seconds, std::function<void()> fn, bool realTime = false);
    void Cancel(int id);
    void CancelAll(const Object* owner);
    bool IsPending(int id) const;
    size_t PendingCount(const Object* owner = nullptr) const;

    // Runs the due calls; normally called by the world's Timers hook.
    void Run();

private:
    struct Call {
        int Id = 0;
        RefBase Owner;
        bool HasOwner = false;
        bool RealTime = false;
        double Due = 0;
        uint64_t Frame = 0;
        std::function<void()> Fn;
    };
    bool OwnerGone(const Call& c) const;

    static DelayedCalls* _current;
    DelayedCalls* _previous = nullptr;
    World& _world;
    std::vector<Call> _calls;
    int _hook = 0;
    int _nextId = 1;
};

// Shorthands on DelayedCalls::Current(); with none they log and return 0.
int Invoke(const Object* owner, float seconds, std::function<void()> fn, bool realTime = false);
void CancelInvoke(const Object* owner);

}  // namespace engine
