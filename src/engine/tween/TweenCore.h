#pragma once
#include <functional>
#include <limits>
#include <memory>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine::tween {

// How a tween repeats: from the start again, back and forth, or carrying on from where the
// last loop ended.
enum class LoopType { Restart, Yoyo, Incremental };

class SequenceCore;

// The timeline shared by value tweens and sequences: delay, loops, callbacks and the state
// of play. Concrete tweens capture their start values when first reached and apply a value
// for a position in a loop. Game code uses the Tween and Sequence handles, not this.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Settings.
    RefBase Target;           // identity for kill-by-target; a destroyed target ends the tween
    bool HasTarget = false;
    TweenId Id;
    float Delay = 0;
    float Duration = 0;       // one loop
    int Loops = 1;            // -1 = endless
    LoopType Loop = LoopType::Restart;
    Ease EaseType = Ease::Unset;
    bool RealTime = false;    // advanced by unscaled time
    bool Relative = false;    // the end value is an offset from the start value
    std::function<void()> OnStart, OnUpdate, OnStepComplete, OnComplete, OnKill;

    // State.
    bool Playing = true;
    bool Killed = false;
    bool Started = false;     // start values captured
    bool Completed = false;   // reached its end in the current pass
    bool Dead = false;        // its target went away
    double Elapsed = 0;       // time since creation including the delay (top-level tweens)
    SequenceCore* Parent = nullptr;

    bool IsEndless() const { return Loops < 0; }
    int LoopCount() const { return Loops == 0 ? 1 : Loops; }
    double FullDuration() const {
        if (IsEndless() && Duration > 0) return std::numeric_limits<double>::infinity();
        return Delay + static_cast<double>(Duration) * (Duration > 0 ? LoopCount() : 1);
    }
    bool TargetAlive() const { return !HasTarget || Target.Raw() != nullptr; }
    bool IsActive() const { return !Killed && !Dead; }

    // Puts the tween `total` seconds after its start (delay included), firing the callbacks
    // it passes. Nothing happens before the delay has run out.
    void Goto(double total);
    // Back to the beginning of a pass (used when a sequence loops).
    virtual void Rewind();
    // Ends the tween where it is; OnKill runs once.
    virtual void Kill();
    // Jumps to the end (OnComplete runs) unless endless; does not kill.
    void Complete();
    // Visits this tween and, for sequences, every nested tween.
    virtual void Visit(const std::function<void(TweenCore&)>& fn) { fn(*this); }

protected:
    // Captures start values; false when the target is gone.
    virtual bool Startup() = 0;
    // Applies the value for `local` seconds into loop number `loopIndex`.
    virtual void ApplyLocal(double local, int loopIndex) = 0;
    void Fire(const std::function<void()>& fn);

    int _loopsDone = 0;
};

}  // namespace engine::tween
