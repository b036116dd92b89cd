/*
 * Keeps one-shot callbacks in a list and fires those that are due from a hook on the world's
 * Timers phase. Invoke stamps each call with a due time and the current frame. Cancelling, firing
 * and losing the owner only empty the call's function; Run erases the emptied entries in its last
 * step. The free functions reach the scheduler created last through the static current pointer.
 */
#include "engine/time/DelayedCalls.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

namespace {
constexpr double TIME_EPSILON = 1e-5;  // see Routines: float frame steps
}

DelayedCalls* DelayedCalls::_current = nullptr;

// Schedulers nest like a stack: each remembers the one before it and puts it back when destroyed,
// so destroy them in reverse order of creation.
DelayedCalls::DelayedCalls(World& world) : _previous(_current), _world(world) {
    _current = this;
    _hook = world.AddPhaseHook(FramePhase::Timers, [this] { Run(); });
}

DelayedCalls::~DelayedCalls() {
    _world.RemovePhaseHook(_hook);
    if (_current == this) _current = _previous;
}

int DelayedCalls::Invoke(const Object* owner, float seconds, std::function<void()> fn, bool realTime) {
    if (!fn) return 0;
    const Time& clock = _world.Clock();
    Call c;
    c.Id = _nextId++;
    c.Owner.Reset(owner);
    c.HasOwner = owner != nullptr;
    c.RealTime = realTime;
    // A negative delay counts as zero. At game time 10.0 a delay of 0.5 gives a due time of 10.5.
    c.Due = (realTime ? clock.RealTime : clock.GameTime) + std::max(0.0f, seconds);
    // Run needs a later frame than this one, so a call with zero delay made inside a callback
    // waits for the next frame.
    c.Frame = clock.FrameCount;
    c.Fn = std::move(fn);
    _calls.push_back(std::move(c));
    return _calls.back().Id;
}

void DelayedCalls::Cancel(int id) {
    for (auto& c : _calls)
        if (c.Id == id) c.Fn = nullptr;
}

void DelayedCalls::CancelAll(const Object* owner) {
    if (!owner) return;
    for (auto& c : _calls)
        if (c.HasOwner && c.Owner.Raw() == owner) c.Fn = nullptr;
}

bool DelayedCalls::IsPending(int id) const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& c) { return c.Id == id && c.Fn && !OwnerGone(c); });
}

size_t DelayedCalls::PendingCount(const Object* owner) const {
    return static_cast<size_t>(std::count_if(_calls.begin(), _calls.end(), [&](const Call& c) {
        return c.Fn && !OwnerGone(c) && (!owner || (c.HasOwner && c.Owner.Raw() == owner));
    }));
}

bool DelayedCalls::OwnerGone(const Call& c) const {
    if (!c.HasOwner) return false;
    const Object* o = c.Owner.Raw();
    return !o || o->IsDestroyPending();
}

void DelayedCalls::Run() {
    if (_calls.empty()) return;
    const Time& clock = _world.Clock();
    // Pick the due calls first: a call may schedule or cancel others.
    std::vector<std::pair<double, int>> due;
    for (auto& c : _calls) {
        if (!c.Fn) continue;
        if (OwnerGone(c)) {
            c.Fn = nullptr;
            continue;
        }
        const double now = c.RealTime ? clock.RealTime : clock.GameTime;
        if (c.Frame < clock.FrameCount && now + TIME_EPSILON >= c.Due) due.emplace_back(c.Due, c.Id);
    }
    // Pairs sort by due time, then by id, so calls due at the same moment run in the order they
    // were scheduled.
    std::sort(due.begin(), due.end());
    for (auto& [when, id] : due) {
        // Looked up by id each time, because a callback that calls Invoke can reallocate the list.
        auto it = std::find_if(_calls.begin(), _calls.end(), [id](const Call& c) { return c.Id == id; });
        if (it == _calls.end() || !it->Fn || OwnerGone(*it)) continue;
        // Moved out before the call, since the entry itself may move while the function runs. The
        // explicit null is needed because a moved-from std::function has an unspecified state.
        auto fn = std::move(it->Fn);
        it->Fn = nullptr;
        try {
            fn();
        } catch (const std::exception& e) {
            spdlog::error("delayed call threw: {}", e.what());
        }
    }
    std::erase_if(_calls, [](const Call& c) { return !c.Fn; });
}

int Invoke(const Object* owner, float seconds, std::function<void()> fn, bool realTime) {
    if (DelayedCalls* d = DelayedCalls::Current()) return d->Invoke(owner, seconds, std::move(fn), realTime);
    spdlog::error("Invoke: no delayed-call scheduler exists");
    return 0;
}

void CancelInvoke(const Object* owner) {
    if (DelayedCalls* d = DelayedCalls::Current()) d->CancelAll(owner);
}

}  // namespace engine
