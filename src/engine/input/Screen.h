#pragma once
#include "engine/scene/Math.h"

namespace engine {

// The drawing canvas in pixels. Screen coordinates everywhere in the engine (pointer
// positions, the automation driver's `screen X Y`, Camera::ScreenToWorldPoint) have
// their origin at the BOTTOM-LEFT corner of this canvas and y growing UPWARDS, so
// "y > 0.8 * Screen::Height()" is the top fifth. A platform layer that reports
// top-left mouse coordinates converts with y' = Height() - y.
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 720;
    static constexpr int DEFAULT_HEIGHT = 1280;

    static int Width() { return _width; }
    static int Height() { return _height; }
    static Vec2 Size() { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    // Non-positive sizes are refused (logged); the previous size stays.
    static void SetSize(int width, int height);

private:
    static inline int _width = DEFAULT_WIDTH;
    static inline int _height = DEFAULT_HEIGHT;
};

}  // namespace engine
