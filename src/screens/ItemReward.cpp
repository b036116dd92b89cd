/*
 * Turns a day's state into two visuals, a blinking highlight and a done mark. SetState clears both
 * first and then shows at most one, so states can change in any order without leftovers.
 */
#include "screens/ItemReward.h"

#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

namespace tw = engine::tween;

void ItemReward::Describe(engine::ClassBuilder<ItemReward>& c) {
    c.Field("_selected", &ItemReward::_selected)
        .Field("_icDone", &ItemReward::_icDone)
        .Field("_index", &ItemReward::_index)
        .Field("_listReward", &ItemReward::_listReward);
}

void ItemReward::ResetIcon() {
    if (engine::Node* done = _icDone.Get()) done->SetActive(false);
    if (engine::Image* selected = _selected.Get()) {
        tw::Kill(selected);
        selected->GetNode().SetActive(false);
    }
}

void ItemReward::SetDone() {
    if (engine::Node* done = _icDone.Get()) done->SetActive(true);
}

// Alpha goes back to 1 first because a killed blink can leave the image half faded. Yoyo makes a
// full blink 1.5 s. Call ResetIcon before calling this again, or a second endless fade joins the
// first.
void ItemReward::SetSelected() {
    engine::Image* selected = _selected.Get();
    if (!selected) return;
    selected->GetNode().SetActive(true);
    selected->SetAlpha(1);
    tw::DOFade(selected, 0, BLINK_SECONDS).SetLoops(-1, tw::LoopType::Yoyo).SetUpdate(true);
}

void ItemReward::SetState(STATE state) {
    _state = state;
    ResetIcon();
    if (state == STATE::CLAIMED) SetDone();
    if (state == STATE::AVAILABLE) SetSelected();
}
