#include "engine/input/PointerInput.h"

namespace engine {

void PointerInput::Feed(Action action, Vec2 screen) { _queue.push_back({action, screen}); }

void PointerInput::AdvanceFrame() {
    const Vec2 start = _position;
    _wentDown = _wentUp = false;
    bool changed = false;
    while (!_queue.empty()) {
        const Raw e = _queue.front();
        const bool isChange = (e.Kind == Action::Down && !_held) || (e.Kind == Action::Up && _held);
        if (isChange && changed) break;  // the second change of this frame waits
        _queue.pop_front();
        _position = e.At;
        if (!isChange) continue;  // a move, a repeated down or a stray up only moves the pointer
        changed = true;
        if (e.Kind == Action::Down) {
            _held = true;
            _wentDown = true;
            _pressPosition = e.At;
        } else {
            _held = false;
            _wentUp = true;
        }
    }
    _delta = _position - start;
}

void PointerInput::Reset() {
    _queue.clear();
    _position = _delta = _pressPosition = {};
    _wentDown = _held = _wentUp = false;
}

}  // namespace engine
