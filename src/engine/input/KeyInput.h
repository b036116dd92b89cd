#pragma once
#include <cstdint>

namespace engine {

// Keys the game reacts to. Back is the Android back key (Escape in a window).
class KeyInput {
public:
    enum class Key { Back };
    // Called by the platform or the driver; the press is visible during the next frame.
    static void Press(Key key);
    // True during the one frame after a press.
    static bool WasPressed(Key key);
    // Called once per frame by the app before the world ticks.
    static void BeginFrame();

private:
    static inline uint32_t _queued = 0;
    static inline uint32_t _thisFrame = 0;
};

}  // namespace engine
