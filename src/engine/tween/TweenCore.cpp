/*
 * Drives one tween from a total time: Goto takes off the delay, starts the tween once, works out
 * loop and local time, lets ApplyLocal set the value and then fires callbacks. Callbacks may kill
 * the tween, so Killed is checked again after them.
 */
#include "engine/tween/TweenCore.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace engine::tween {

void TweenCore::Fire(const std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        spdlog::error("tween callback threw: {}", e.what());
    }
}

void TweenCore::Goto(double total) {
    if (Killed || Dead) return;
    const double pos = total - Delay;
    if (pos < 0) return;
    if (!Started) {
        Started = true;
        // Startup waits until the delay has passed, so it sees the state of that moment.
        if (!TargetAlive() || !Startup()) {
            Dead = true;
            return;
        }
        Fire(OnStart);
        if (Killed) return;
    }
    if (!TargetAlive()) {
        Dead = true;
        return;
    }

    const int loops = LoopCount();
    int loopIndex = 0;
    double local = 0;
    bool done = false;
    if (Duration <= 0) {
        // No length: straight to the end, loops included.
        loopIndex = loops > 0 ? loops - 1 : 0;
        local = 0;
        done = true;
    } else if (loops > 0 && pos >= static_cast<double>(Duration) * loops) {
        // The last pass is held at its end; dividing would give the start of a pass beyond it.
        loopIndex = loops - 1;
        local = Duration;
        done = true;
    } else {
        // With Duration 2, pos 5 gives loop 2 and local 1.
        loopIndex = static_cast<int>(std::floor(pos / Duration));
        local = pos - static_cast<double>(loopIndex) * Duration;
    }

    ApplyLocal(local, loopIndex);
    if (Killed || Dead) return;
    Fire(OnUpdate);
    const int loopsDone = done ? std::max(loops, 1) : loopIndex;
    // Catches up one by one when a frame spans several loops.
    while (_loopsDone < loopsDone && !Killed) {
        ++_loopsDone;
        Fire(OnStepComplete);
    }
    if (done && !Completed && !Killed) {
        // Set first, so Complete() called from OnComplete returns at once.
        Completed = true;
        Fire(OnComplete);
    }
}

void TweenCore::Rewind() {
    Completed = false;
    _loopsDone = 0;
    if (Started && !Dead && !Killed && TargetAlive()) ApplyLocal(0, 0);
}

void TweenCore::Kill() {
    if (Killed) return;
    Killed = true;
    Playing = false;
    Fire(OnKill);
}

void TweenCore::Complete() {
    if (Killed || Dead || IsEndless() || Completed) return;
    Elapsed = FullDuration();
    Goto(Elapsed);
}

}  // namespace engine::tween
