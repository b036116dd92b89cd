#pragma once

namespace engine {

// App-wide platform switches the game sets once at start. The frame-rate target lives
// in Time::TargetFrameRate; the window layer reads VSync when it creates its renderer,
// the input layer MultiTouch when it decides how many fingers to track.
struct AppSettings {
    static inline bool VSync = true;
    static inline bool MultiTouch = true;
};

}  // namespace engine
