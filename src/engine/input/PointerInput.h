#pragma once
#include <deque>

#include "engine/scene/Math.h"

namespace engine {

// The single pointer (mouse or first finger; multi-touch is off). The platform layer and
// the automation driver Feed() raw events; EventSystem turns them into this frame's state
// during FramePhase::Input and dispatches them. Positions are canvas pixels with the
// origin at the bottom-left and y up (see Screen.h).
//
// A frame takes at most one press change: events queued after a second change (a down
// and an up arriving within one frame) wait for the next frame, so every press is seen
// as down in one frame and up in a later one. Moves between changes are merged.
class PointerInput {
public:
    enum class Action { Down, Move, Up };

    static void Feed(Action action, Vec2 screen);

    // State of the current frame.
    static Vec2 Position() { return _position; }
    static Vec2 Delta() { return _delta; }
    static Vec2 PressPosition() { return _pressPosition; }
    static bool WentDown() { return _wentDown; }
    static bool IsHeld() { return _held; }
    static bool WentUp() { return _wentUp; }

    // Consumes this frame's events (called by EventSystem once per frame).
    static void AdvanceFrame();
    // Forgets all state and queued events (tests, a new run).
    static void Reset();

private:
    struct Raw { Action Kind; Vec2 At; };
    static inline std::deque<Raw> _queue;
    static inline Vec2 _position, _delta, _pressPosition;
    static inline bool _wentDown = false, _held = false, _wentUp = false;
};

}  // namespace engine
