/*
 * Squashes or swells a button's node and brings it back to its resting scale. ScaleIn and ScaleOut
 * share Press, which starts the lock and replaces any running tween; enabling and disabling both
 * go through Reset, which drops the tween, the lock and any half-finished scale.
 */
#include "ui/AnimateButton.h"

#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"

namespace tw = engine::tween;

void AnimateButton::Describe(engine::ClassBuilder<AnimateButton>& c) {
    c.Field("_spamDuration", &AnimateButton::_spamDuration)
        .Field("_originScale", &AnimateButton::_originScale)
        .Method("ScaleIn", &AnimateButton::ScaleIn)
        .Method("ScaleOut", &AnimateButton::ScaleOut);
}

void AnimateButton::OnEnable() { Reset(true); }

void AnimateButton::OnDisable() { Reset(false); }

void AnimateButton::Reset(bool enable) {
    // A resting scale of 0 would make the button vanish, so it counts as 1.
    if (_originScale == 0) _originScale = 1;
    _enable = enable;
    _unlockAt = 0;
    tw::DOKill(&GetNode());
    GetNode().SetLocalScale({_originScale, _originScale, _originScale});
}

void AnimateButton::ScaleIn() { Press(_originScale - PRESS_DEPTH); }

void AnimateButton::ScaleOut() { Press(_originScale + PRESS_DEPTH); }

bool AnimateButton::IsEnabledForPress() const {
    return _enable && engine::World::Get().Clock().RealTime >= _unlockAt;
}

void AnimateButton::Press(float toScale) {
    if (!IsEnabledForPress()) return;
    // The lock runs from the start of the press: with 0.5 at time 10, the next press counts from
    // 10.5. With 0, a new press simply restarts the animation.
    _unlockAt = engine::World::Get().Clock().RealTime + _spamDuration;
    tw::DOKill(&GetNode());
    tw::NewSequence()
        .Append(tw::DOScale(&GetNode(), toScale, PRESS_SECONDS).SetEase(engine::tween::Ease::OutSine))
        .Append(tw::DOScale(&GetNode(), _originScale, RELEASE_SECONDS).SetEase(engine::tween::Ease::InSine))
        .SetTarget(&GetNode())
        .SetUpdate(true);
}
