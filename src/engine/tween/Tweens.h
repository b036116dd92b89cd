#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tween/EmptyTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"

namespace engine {
class World;
}

namespace engine::tween {

// Runs every tween of a world in its Timers phase, each on game or real time. One per world,
// owned by the app or a test and created after the world (after Routines and DelayedCalls);
// Tweens::Current() reaches it and the functions below use it. A tween is advanced in every
// Timers phase after it was made, so one made in Update moves in that same frame.
class Tweens {
public:
    explicit Tweens(World& world);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    static Tweens* Current() { return _current; }

    // The ease of tweens that set none.
    Ease DefaultEase = Ease::OutQuad;

    // Takes a new tween into play.
    void Add(const std::shared_ptr<TweenCore>& core);
    void Update(float gameDelta, float realDelta);

    // Tweens whose target is `target`; returns how many. Tweens nested in a sequence are
    // killed too (they stop touching the target) while the sequence itself, its callbacks and
    // its other tweens go on; kill the sequence by handle or id to stop it all.
    int Kill(const Object* target, bool complete = false);
    int KillById(const TweenId& id, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const Object* target);
    int Pause(const Object* target);
    int Play(const Object* target);
    bool IsTweening(const Object* target, bool playingOnly = false) const;
    bool IsTweeningId(const TweenId& id, bool playingOnly = false) const;
    // Tweens in play at the top level (a sequence counts once).
    size_t ActiveCount() const;

private:
    int ForMatching(const std::function<bool(const TweenCore&)>& match, const std::function<void(TweenCore&)>& act);
    void Compact();

    static Tweens* _current;
    Tweens* _previous = nullptr;
    World& _world;
    std::vector<std::shared_ptr<TweenCore>> _tweens;
    int _hook = 0;
    int _updating = 0;
};

// Registers a tween with the current manager; with none it is dropped (the handle is empty).
Tween Register(const std::shared_ptr<TweenCore>& core);

// Tweens a value through a getter and a setter. Set a target with SetTarget so the tween
// dies (never calling them again) when that object is destroyed.
template <Tweenable T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T end, float duration) {
    auto core = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), end);
    core->Duration = duration > 0 ? duration : 0;
    return Register(core);
}

// A plain number from `from` to `to`, handed to `onValue` at every step.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
// Calls `fn` after `seconds`; killable by id or target like any tween.
Tween DelayedCall(float seconds, std::function<void()> fn, bool realTime = false);
Sequence NewSequence();

int Kill(const Object* target, bool complete = false);
int KillById(const TweenId& id, bool complete = false);
bool IsTweening(const Object* target);

}  // namespace engine::tween
