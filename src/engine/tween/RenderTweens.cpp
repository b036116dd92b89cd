/*
 * Fades, recolours and zooms rendering components by handing ComponentTween a getter and setter
 * for one property. The type of the end value picks the kind of tween, a float or a Color, so both
 * lambdas must work with that same type. A null component gives an empty handle and a logged
 * warning.
 */
#include "engine/tween/RenderTweens.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/ComponentTween.h"

namespace engine::tween {

Tween DOFade(SpriteRenderer* sprite, float alpha, float duration) {
    return ComponentTween(sprite, alpha, duration, [](SpriteRenderer& s) { return s.Alpha(); },
                          [](SpriteRenderer& s, float a) { s.SetAlpha(a); });
}

Tween DOColor(SpriteRenderer* sprite, Color to, float duration) {
    return ComponentTween(sprite, to, duration, [](SpriteRenderer& s) { return s.GetColor(); },
                          [](SpriteRenderer& s, Color c) { s.SetColor(c); });
}

Tween DOFade(TextRenderer* text, float alpha, float duration) {
    return ComponentTween(text, alpha, duration, [](TextRenderer& t) { return t.Alpha(); },
                          [](TextRenderer& t, float a) { t.SetAlpha(a); });
}

Tween DOColor(TextRenderer* text, Color to, float duration) {
    return ComponentTween(text, to, duration, [](TextRenderer& t) { return t.GetColor(); },
                          [](TextRenderer& t, Color c) { t.SetColor(c); });
}

// The size is a plain field, so the lambdas read and write it directly instead of through
// accessors.
Tween DOOrthoSize(Camera* camera, float size, float duration) {
    return ComponentTween(camera, size, duration, [](Camera& c) { return c.OrthographicSize; },
                          [](Camera& c, float s) { c.OrthographicSize = s; });
}

}  // namespace engine::tween
