#pragma once
#include <functional>
#include <string>

#include "engine/scene/Math.h"

namespace engine {

// Turns the window's events into the engine's: mouse and touch become the pointer,
// Escape (and the Android back key) the back key, F11 toggles fullscreen, losing and
// regaining the foreground become app pauses. Only a windowed run calls it.
class PlatformEvents {
public:
    // Window pixel (top-left origin) to canvas pixel (bottom-left origin, y up).
    using ToCanvasFn = std::function<Vec2(Vec2 windowPixel)>;
    // Handles every queued event; returns false once the window asked to close. With no
    // `toCanvas` the window's mouse and touch are ignored (a script owns the pointer).
    static bool Pump(const ToCanvasFn& toCanvas);
    // Opens an http(s) or store link through SDL's URL opener (never a shell). Anything
    // else, or text with spaces or control characters, is refused and logged.
    static bool OpenUrl(const std::string& url);
    static bool IsSafeUrl(const std::string& url);
};

}  // namespace engine
