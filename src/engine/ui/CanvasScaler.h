#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

// How a screen canvas's units relate to screen pixels. With ScaleWithScreenSize the canvas
// is laid out for ReferenceResolution and scaled to the screen, matching its width
// (MatchWidthOrHeight 0), its height (1) or a blend (log-space, as phone and tablet
// layouts expect). ConstantPixelSize keeps one unit per pixel times ScaleFactor.
class CanvasScaler : public ComponentT<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode Mode = ScaleMode::ScaleWithScreenSize;
    Vec2 ReferenceResolution{720, 1280};
    float MatchWidthOrHeight = 0;
    float ScaleFactor = 1;  // ConstantPixelSize only

    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFor(Vec2 screen) const;

    template <class B> static void Describe(B& c) {
        c.Field("Mode", &CanvasScaler::Mode)
            .Field("ReferenceResolution", &CanvasScaler::ReferenceResolution)
            .Field("MatchWidthOrHeight", &CanvasScaler::MatchWidthOrHeight)
            .Field("ScaleFactor", &CanvasScaler::ScaleFactor);
    }
};

}  // namespace engine
