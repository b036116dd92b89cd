/*
 * Turns a screen size into pixels per canvas unit, with 1 as the fallback for non-positive input.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (Mode == ScaleMode::ConstantPixelSize) return ScaleFactor > 0 ? ScaleFactor : 1;
    if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float logW = std::log2(screen.x / ReferenceResolution.x);
    const float logH = std::log2(screen.y / ReferenceResolution.y);
    const float match = Clamp(MatchWidthOrHeight, 0, 1);
    // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at match 0.5 give 1, not 1.25.
    return std::exp2(Lerp(logW, logH, match));
}

}  // namespace engine
