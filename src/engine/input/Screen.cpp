/*
 * Stores the canvas size that the Width, Height and Size getters read, changing both numbers
 * together or neither.
 */
#include "engine/input/Screen.h"

#include <spdlog/spdlog.h>

namespace engine {

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        spdlog::warn("Screen::SetSize({}, {}) refused: sizes must be positive", width, height);
        return;
    }
    _width = width;
    _height = height;
}

}  // namespace engine
