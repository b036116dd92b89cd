/*
 * Plays parsed commands against a DriverHost, turning each into pointer, key or file calls with
 * frames run in between so the game can react. Run hands commands to Execute in order and stops at
 * the first failure, whose text Fail leaves in _error. _pointer carries the last position from one
 * command to the next, so a press, several moves and a release form one gesture.
 */
#include "app/ScriptRunner.h"

#include <spdlog/spdlog.h>

namespace app {

int ScriptRunner::Run(const std::vector<Command>& commands) {
    for (const Command& c : commands) {
        // Tested before each command, so a quit skips the rest of the script and still counts as
        // success.
        if (_host.QuitRequested()) break;
        if (!Execute(c)) {
            spdlog::error("{}", _error);
            return EXIT_COMMAND_FAILED;
        }
    }
    return EXIT_OK;
}

// Returns false so that callers can record the error and leave in one statement.
bool ScriptRunner::Fail(const Command& c, const std::string& why) {
    _error = "script line " + std::to_string(c.Line) + " (" + c.Text + "): " + why;
    return false;
}

bool ScriptRunner::Resolve(const Command& c, const Target& t, engine::Vec2& out) {
    std::string error;
    auto p = _host.ScreenPoint(t, error);
    if (!p) return Fail(c, error.empty() ? "cannot find " + t.Describe() : error);
    out = *p;
    return true;
}

void ScriptRunner::MoveTo(engine::Vec2 to, int frames) {
    // Copied because _pointer changes in the loop. Going from x 360 to 460 in 10 frames gives 370,
    // 380 and so on, with the last step at t = 1.
    const engine::Vec2 from = _pointer;
    for (int f = 1; f <= frames; ++f) {
        const float t = static_cast<float>(f) / static_cast<float>(frames);
        _pointer = from + (to - from) * t;
        _host.PointerMove(_pointer);
        _host.RunFrame();
    }
}

bool ScriptRunner::Execute(const Command& c) {
    using Op = Command::Verb;
    engine::Vec2 a, b;
    std::string error;
    switch (c.Op) {
        case Op::Wait: {
            // The tiny margin keeps rounding in the summed frame times from costing an extra
            // frame. A wait of 0 runs none.
            const double until = _host.RealTime() + c.Seconds - 1e-9;
            while (_host.RealTime() < until && !_host.QuitRequested()) _host.RunFrame();
            return true;
        }
        case Op::Frames:
            for (int i = 0; i < c.Frames && !_host.QuitRequested(); ++i) _host.RunFrame();
            return true;
        case Op::Tap:
            if (!Resolve(c, c.From, a)) return false;
            _pointer = a;
            // Down and up fall in separate frames, so the game sees the press before the release.
            _host.PointerDown(a);
            _host.RunFrame();
            _host.PointerUp(a);
            _host.RunFrame();
            return true;
        case Op::Press:
            if (!Resolve(c, c.From, a)) return false;
            _pointer = a;
            _pressed = true;
            _host.PointerDown(a);
            _host.RunFrame();
            return true;
        case Op::Move:
            if (!Resolve(c, c.To, b)) return false;
            MoveTo(b, c.Frames);
            return true;
        case Op::Release:
            _pressed = false;
            // Releases at the last known position, as the command has no target of its own.
            _host.PointerUp(_pointer);
            _host.RunFrame();
            return true;
        case Op::Drag:
            // Both ends are resolved before the press, so a missing target leaves no pointer down
            // and the goal is not affected by the drag itself.
            if (!Resolve(c, c.From, a) || !Resolve(c, c.To, b)) return false;
            _pointer = a;
            _host.PointerDown(a);
            _host.RunFrame();
            MoveTo(b, c.Frames);
            _host.PointerUp(_pointer);
            _host.RunFrame();
            return true;
        case Op::KeyBack:
            _host.KeyBack();
            _host.RunFrame();
            return true;
        case Op::Background:
        case Op::Foreground:
            _host.SetBackground(c.Op == Op::Background);
            _host.RunFrame();
            return true;
        case Op::Dump:
            // Fail runs only when the host returns false, and its own false then ends the script.
            return _host.Dump(c.File, error) || Fail(c, error);
        case Op::Screenshot:
            return _host.Screenshot(c.File, error) || Fail(c, error);
        case Op::Quit:
            _host.Quit();
            return true;
    }
    return true;
}

}  // namespace app
