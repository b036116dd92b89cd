/*
 * Animates one message and removes its node at the end. ShowToast starts a fade, a scale sequence
 * and a rise side by side; the end of the rise kills the others and destroys the node, which makes
 * it the toast's lifetime. OnDestroy kills the same two targets for a toast removed early.
 */
#include "ui/Toast.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace tw = engine::tween;
using engine::tween::Ease;

void Toast::Describe(engine::ClassBuilder<Toast>& c) {
    c.Field("_duration", &Toast::_duration).Field("_text", &Toast::_text).Field("_canvasGroup", &Toast::_canvasGroup);
}

void Toast::ShowToast(std::string mess, float height, float time) {
    engine::Node& node = GetNode();
    _message = std::move(mess);
    if (auto* text = _text.Get()) text->SetText(_message);
    else spdlog::warn("Toast: no text element, showing \"{}\" without it", _message);
    node.SetLocalScale({1, 1, 1});
    _duration = time;
    // For a time of 2 the hold is 1: the fade runs from 1 to 1.5 s, the scale is back at 1 after
    // 1.25 s, and the rise ends at 2 s. Times under 1 give a hold of 0.
    const float hold = std::max(0.0f, time - 1.0f);

    // A second call on a live toast starts over instead of running two sets of tweens.
    tw::Kill(this);
    tw::DOKill(&node);
    if (auto* group = _canvasGroup.Get()) {
        engine::Ref<engine::AlphaGroup> ref(group);
        tw::To<float>([ref] { return ref ? ref->Alpha() : 0.0f; },
                      [ref](float a) { if (ref) ref->SetAlpha(a); }, 0.0f, FADE_SECONDS)
            .SetDelay(hold)
            .SetTarget(this)
            .SetUpdate(true);
    }
    // The text's size is known before anything moves.
    if (auto* canvas = engine::Canvas::RootCanvasOf(node)) canvas->Layout();

    tw::NewSequence()
        .Append(tw::DOScale(&node, GROW_SCALE, GROW_SECONDS).SetEase(Ease::OutSine))
        .Append(tw::DOScale(&node, 1.0f, hold).SetEase(Ease::InOutSine))
        .SetTarget(&node)
        .SetUpdate(true);

    engine::Ref<Toast> self(this);
    tw::DOLocalMoveY(&node, node.LocalPosition().y + height, _duration)
        .SetEase(Ease::OutSine)
        .SetUpdate(true)
        .OnComplete([self] {
            Toast* toast = self.Get();
            if (!toast) return;
            tw::Kill(toast);
            tw::DOKill(&toast->GetNode());
            engine::World::Get().Destroy(&toast->GetNode());
        });
}

void Toast::OnDestroy() {
    tw::Kill(this);
    tw::DOKill(&GetNode());
}
