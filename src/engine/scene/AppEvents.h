#pragma once
#include "engine/scene/Signal.h"

namespace engine {

// What the platform tells the game about the app as a whole.
struct AppEvents {
    // true when the app goes to the background, false when it returns.
    static Signal<bool>& Pause() { static Signal<bool> s; return s; }
    // The app is closing as a player closes it (window closed, `quit`): save now.
    static Signal<>& Quit() { static Signal<> s; return s; }
    // The game asks to close the app (a grown-up passed the gate on the way out); the app
    // then quits as if its window were closed.
    static Signal<>& QuitRequest() { static Signal<> s; return s; }
    // A link the game wants opened; the app opens it safely (never through a shell).
    static Signal<const std::string&>& OpenUrl() { static Signal<const std::string&> s; return s; }
};

}  // namespace engine
