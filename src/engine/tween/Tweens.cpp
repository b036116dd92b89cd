/*
 * Keeps the tweens of a world and advances the top-level ones from a hook in its Timers phase.
 * Register hands new tweens to the current manager, Update moves each by game or real time and
 * kills those that ended or lost their target, and Compact later drops the dead entries. Callbacks
 * may call back into the manager in mid-pass, so entries are not erased while an update runs. The
 * group operations share ForMatching, which reaches tweens inside sequences through Visit.
 */
#include "engine/tween/Tweens.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/scene/World.h"

namespace engine::tween {

Tweens* Tweens::_current = nullptr;

// Managers stack: the one current until now is remembered before being replaced, and comes back
// when this one is destroyed.
Tweens::Tweens(World& world) : _previous(_current), _world(world) {
    _current = this;
    _hook = world.AddPhaseHook(FramePhase::Timers, [this] {
        const Time& clock = _world.Clock();
        Update(clock.DeltaTime, clock.RealDeltaTime);
    });
}

// The hook's lambda holds `this`, so it has to be removed here. An older manager destroyed while a
// newer one is current leaves the newer one in place.
Tweens::~Tweens() {
    _world.RemovePhaseHook(_hook);
    if (_current == this) _current = _previous;
}

void Tweens::Add(const std::shared_ptr<TweenCore>& core) {
    if (!core) return;
    // The default is copied in once, so changing DefaultEase later does not affect tweens already
    // added.
    if (core->EaseType == Ease::Unset) core->EaseType = DefaultEase;
    _tweens.push_back(core);
}

void Tweens::Update(float gameDelta, float realDelta) {
    ++_updating;
    // Tweens made by callbacks during this pass wait for the next frame.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Held by value and reached by index, because a callback may add a tween and make the
        // vector reallocate.
        std::shared_ptr<TweenCore> t = _tweens[i];
        if (t->Killed || t->Parent) continue;
        // Catches tweens that ended between passes, for example through Complete(target). It comes
        // before the Playing check so that paused ones are removed too.
        if (t->Dead || t->Completed) {
            t->Kill();
            continue;
        }
        if (!t->Playing) continue;
        // Goto takes the total time, not a step. With a Delay of 0.5, two steps of 0.3 give 0.6,
        // which is 0.1 into the first loop.
        t->Elapsed += t->RealTime ? realDelta : gameDelta;
        t->Goto(t->Elapsed);
        if (t->Dead || t->Completed) t->Kill();
    }
    --_updating;
    Compact();
}

// Erasing would shift the entries Update is indexing, so a kill made from a callback leaves the
// cleanup to the end of the pass. _updating is a counter, so with nested updates only the
// outermost one erases.
void Tweens::Compact() {
    if (_updating) return;
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& t) { return t->Killed || t->Parent; });
}

// Returns the number of matches found before `act` ran. The shared pointers keep every hit alive
// even if acting on an earlier one removes it from the list.
int Tweens::ForMatching(const std::function<bool(const TweenCore&)>& match,
                        const std::function<void(TweenCore&)>& act) {
    // Collect first: acting (killing, completing) runs callbacks that may add or kill tweens.
    std::vector<std::shared_ptr<TweenCore>> hits;
    for (auto& top : _tweens) {
        if (top->Killed || top->Parent) continue;
        top->Visit([&](TweenCore& t) {
            if (!t.Killed && !t.Dead && match(t)) hits.push_back(t.shared_from_this());
        });
    }
    for (auto& t : hits) act(*t);
    return static_cast<int>(hits.size());
}

// Null is refused because it would equal the Raw() of a tween whose target was destroyed.
int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    const int n = ForMatching([target](const TweenCore& t) { return t.HasTarget && t.Target.Raw() == target; },
                              [complete](TweenCore& t) {
                                  // Completing has to come before killing, so that OnComplete
                                  // still runs. Nested tweens are killed without being completed.
                                  if (complete && !t.Parent) t.Complete();
                                  t.Kill();
                              });
    Compact();
    return n;
}

// An unset id is refused because two unset ids compare equal, which would kill every tween without
// an id.
int Tweens::KillById(const TweenId& id, bool complete) {
    if (!id.IsSet()) return 0;
    const int n = ForMatching([&id](const TweenCore& t) { return t.Id == id; },
                              [complete](TweenCore& t) {
                                  if (complete && !t.Parent) t.Complete();
                                  t.Kill();
                              });
    Compact();
    return n;
}

// Counts top-level tweens only; a sequence is one hit however many tweens it holds.
int Tweens::KillAll(bool complete) {
    const int n = ForMatching([](const TweenCore& t) { return !t.Parent; },
                              [complete](TweenCore& t) {
                                  if (complete) t.Complete();
                                  t.Kill();
                              });
    Compact();
    return n;
}

// Does not kill: the completed tweens stay in the list until the next Update removes them.
int Tweens::Complete(const Object* target) {
    if (!target) return 0;
    return ForMatching([target](const TweenCore& t) { return !t.Parent && t.HasTarget && t.Target.Raw() == target; },
                       [](TweenCore& t) { t.Complete(); });
}

// Elapsed stops growing while Playing is false, so Play resumes from the same point.
int Tweens::Pause(const Object* target) {
    return ForMatching([target](const TweenCore& t) { return !t.Parent && t.HasTarget && t.Target.Raw() == target; },
                       [](TweenCore& t) { t.Playing = false; });
}

int Tweens::Play(const Object* target) {
    return ForMatching([target](const TweenCore& t) { return !t.Parent && t.HasTarget && t.Target.Raw() == target; },
                       [](TweenCore& t) { t.Playing = true; });
}

// `playingOnly` looks at the top-level tween, so a nested tween counts as playing when its
// sequence does. Completed tweens still waiting for removal are not counted.
bool Tweens::IsTweening(const Object* target, bool playingOnly) const {
    if (!target) return false;
    bool found = false;
    for (auto& top : _tweens) {
        if (found) break;
        if (top->Killed || top->Parent || top->Completed || (playingOnly && !top->Playing)) continue;
        top->Visit([&](TweenCore& t) {
            if (!t.Killed && !t.Dead && t.HasTarget && t.Target.Raw() == target) found = true;
        });
    }
    return found;
}

bool Tweens::IsTweeningId(const TweenId& id, bool playingOnly) const {
    if (!id.IsSet()) return false;
    bool found = false;
    for (auto& top : _tweens) {
        if (found) break;
        if (top->Killed || top->Parent || top->Completed || (playingOnly && !top->Playing)) continue;
        top->Visit([&](TweenCore& t) {
            if (!t.Killed && !t.Dead && t.Id == id) found = true;
        });
    }
    return found;
}

size_t Tweens::ActiveCount() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) {
        return !t->Killed && !t->Parent && !t->Dead && !t->Completed;
    }));
}

Tween Register(const std::shared_ptr<TweenCore>& core) {
    Tweens* tweens = Tweens::Current();
    if (!tweens) {
        spdlog::error("tween made with no tween manager running; it will not play");
        return {};
    }
    tweens->Add(core);
    return Tween(core);
}

// The getter returns the captured constant, so the start does not depend on when the tween is
// first reached.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return To<float>([from] { return from; }, std::move(onValue), to, duration);
}

// The wait is all delay: with Duration 0, FullDuration equals Delay, so 2 seconds make a tween
// that ends at 2 and runs `fn` as its OnComplete. Negative times count as 0.
Tween DelayedCall(float seconds, std::function<void()> fn, bool realTime) {
    auto core = std::make_shared<EmptyTween>();
    core->Duration = 0;
    core->Delay = seconds > 0 ? seconds : 0;
    core->RealTime = realTime;
    core->OnComplete = std::move(fn);
    return Register(core);
}

Sequence NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    // Set before registering, since Add would otherwise fill in DefaultEase and bend the timeline
    // of the whole sequence.
    core->EaseType = Ease::Linear;
    if (!Register(core)) return {};
    return Sequence(core);
}

// With no manager there is nothing to kill, so the answer is 0 and not an error.
int Kill(const Object* target, bool complete) {
    Tweens* t = Tweens::Current();
    return t ? t->Kill(target, complete) : 0;
}

int KillById(const TweenId& id, bool complete) {
    Tweens* t = Tweens::Current();
    return t ? t->KillById(id, complete) : 0;
}

bool IsTweening(const Object* target) {
    Tweens* t = Tweens::Current();
    return t && t->IsTweening(target);
}

}  // namespace engine::tween
