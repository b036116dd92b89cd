#pragma once
#include "engine/scene/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class AlphaGroup;
class Graphic;
class Image;
class RectTransform;
}  // namespace engine

namespace engine::tween {

// Shortcuts for the interface. The component is the target: Kill(image) stops them, and they
// die with it. Graphic covers images and texts.
Tween DOFade(Graphic* graphic, float alpha, float duration);
Tween DOColor(Graphic* graphic, Color to, float duration);
Tween DOFade(AlphaGroup* group, float alpha, float duration);
Tween DOFillAmount(Image* image, float amount, float duration);
Tween DOAnchorPos(RectTransform* rect, Vec2 to, float duration);
Tween DOAnchorPosX(RectTransform* rect, float x, float duration);
Tween DOAnchorPosY(RectTransform* rect, float y, float duration);
Tween DOSizeDelta(RectTransform* rect, Vec2 to, float duration);

}  // namespace engine::tween
