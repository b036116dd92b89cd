#pragma once
#include "engine/scene/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace engine::tween {

// Shortcuts for world rendering. The component is the target: Kill(sprite) stops them, and
// they die with it.
Tween DOFade(SpriteRenderer* sprite, float alpha, float duration);
Tween DOColor(SpriteRenderer* sprite, Color to, float duration);
Tween DOFade(TextRenderer* text, float alpha, float duration);
Tween DOColor(TextRenderer* text, Color to, float duration);
Tween DOOrthoSize(Camera* camera, float size, float duration);

}  // namespace engine::tween
