/*
 * Builds interface tweens by giving ComponentTween a component, an end value, a duration and two
 * lambdas that read and write one property. The lambdas capture nothing and get the component as
 * an argument, so they keep no pointer of their own.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/ComponentTween.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

Tween DOFade(Graphic* graphic, float alpha, float duration) {
    return ComponentTween(graphic, alpha, duration, [](Graphic& g) { return g.Alpha(); },
                          [](Graphic& g, float a) { g.SetAlpha(a); });
}

// The end colour includes alpha, so pass the present alpha in `to` when only the hue should
// change.
Tween DOColor(Graphic* graphic, Color to, float duration) {
    return ComponentTween(graphic, to, duration, [](Graphic& g) { return g.GetColor(); },
                          [](Graphic& g, Color c) { g.SetColor(c); });
}

// Moves the group's own factor, which is multiplied in when the branch is drawn; the alpha of each
// graphic below stays as it was.
Tween DOFade(AlphaGroup* group, float alpha, float duration) {
    return ComponentTween(group, alpha, duration, [](AlphaGroup& g) { return g.Alpha(); },
                          [](AlphaGroup& g, float a) { g.SetAlpha(a); });
}

Tween DOFillAmount(Image* image, float amount, float duration) {
    return ComponentTween(image, amount, duration, [](Image& i) { return i.FillAmount(); },
                          [](Image& i, float f) { i.SetFillAmount(f); });
}

// Writes both axes at every step, so it would overwrite an X or Y tween running on the same rect.
Tween DOAnchorPos(RectTransform* rect, Vec2 to, float duration) {
    return ComponentTween(rect, to, duration, [](RectTransform& r) { return r.AnchoredPosition(); },
                          [](RectTransform& r, Vec2 p) { r.SetAnchoredPosition(p); });
}

// Takes y afresh at every write, so an X and a Y tween can run together: with y at 40, a step to x
// 100 writes {100, 40}.
Tween DOAnchorPosX(RectTransform* rect, float x, float duration) {
    return ComponentTween(rect, x, duration, [](RectTransform& r) { return r.AnchoredPosition().x; },
                          [](RectTransform& r, float v) { r.SetAnchoredPosition({v, r.AnchoredPosition().y}); });
}

Tween DOAnchorPosY(RectTransform* rect, float y, float duration) {
    return ComponentTween(rect, y, duration, [](RectTransform& r) { return r.AnchoredPosition().y; },
                          [](RectTransform& r, float v) { r.SetAnchoredPosition({r.AnchoredPosition().x, v}); });
}

Tween DOSizeDelta(RectTransform* rect, Vec2 to, float duration) {
    return ComponentTween(rect, to, duration, [](RectTransform& r) { return r.SizeDelta(); },
                          [](RectTransform& r, Vec2 s) { r.SetSizeDelta(s); });
}

}  // namespace engine::tween
