/*
 * Runs the show and hide animations of a dialog and keeps the flags that decide whether its
 * buttons may act. The show methods return at once while _isAllowClick is false, then go through
 * Reset to a known pose, and set _shown when the panel is in place. OnHide and OnFadeOut clear
 * _shown first and end in FinishHide, which switches the node off and runs the callback. No show
 * method activates the node, so that has to be done by whoever opens the popup.
 */
#include "ui/Popup.h"

#include "core/IUIManager.h"
#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tw = engine::tween;

void Popup::Describe(engine::ClassBuilder<Popup>& c) {
    c.Field("_rectTransform", &Popup::_rectTransform)
        .Field("_mask", &Popup::_mask)
        .Field("_panel", &Popup::_panel)
        .Field("_targetAlpha", &Popup::_targetAlpha)
        .Method("OnClickHide", [](Popup& p, const std::string&) { p.OnClickHide(); });
}

engine::AlphaGroup* Popup::Panel() const { return _panel.Get(); }
engine::Image* Popup::Mask() const { return _mask.Get(); }

// _isAllowClick alone is not enough: it starts true and becomes true again after a hide, so _shown
// tells an open popup from one never opened. The node is tested before GetNode() uses it.
bool Popup::CanClick() const {
    return _shown && _isAllowClick && !_hiding && NodePtr() && GetNode().ActiveInHierarchy();
}

const char* Popup::StateName() const {
    if (_hiding) return "hiding";
    return _shown && _isAllowClick ? "shown" : "showing";
}

void Popup::SetPanelScale(float s) {
    if (auto* panel = _panel.Get()) panel->GetNode().SetLocalScale({s, s, 1});
}

// Tweens are killed by target, so each target has to be named: the scale runs on the panel's node,
// the fades on the panel and mask components.
void Popup::KillTweens() {
    if (auto* panel = _panel.Get()) {
        tw::Kill(panel);
        tw::DOKill(&panel->GetNode());
    }
    if (auto* mask = _mask.Get()) tw::Kill(mask);
    tw::Kill(this);
}

// The tweens go first, or a running one could overwrite the pose set below. Panel and mask end up
// invisible, and the caller sets its own starting pose afterwards. _isAllowClick is left to the
// caller.
void Popup::Reset() {
    KillTweens();
    if (auto* mask = _mask.Get()) mask->SetAlpha(0);
    if (auto* panel = _panel.Get()) panel->SetAlpha(0);
    SetPanelScale(0);
    GetNode().SetLocalScale({1, 1, 1});
    GetNode().SetLocalPosition({0, 0, 0});
    if (auto* rect = _rectTransform.Get()) rect->Stretch();
    _shown = false;
    _hiding = false;
}

void Popup::OnShow() {
    if (!_isAllowClick) return;
    _isAllowClick = false;
    Reset();
    GetNode().SetAsLastSibling();
    auto* panel = _panel.Get();
    if (panel) panel->SetAlpha(1);
    auto done = [this] {
        _isAllowClick = true;
        _shown = true;
    };
    // The end of the scale tween unlocks the popup. Without a panel there is nothing to wait for,
    // so it unlocks at once while the mask still fades.
    if (panel)
        tw::DOScale(&panel->GetNode(), 1.0f, SHOW_SECONDS).SetEase(tw::Ease::OutBack).SetUpdate(true).OnComplete(done);
    else
        done();
    if (auto* mask = _mask.Get()) tw::DOFade(mask, _targetAlpha, SHOW_SECONDS).SetUpdate(true);
}

void Popup::OnFadeIn() {
    if (!_isAllowClick) return;
    _isAllowClick = false;
    Reset();
    auto* panel = _panel.Get();
    auto done = [this] {
        _isAllowClick = true;
        _shown = true;
    };
    if (panel) {
        // The panel shrinks from 1.5 to 1 while its alpha rises from the 0 that Reset left.
        SetPanelScale(FADE_FROM_SCALE);
        tw::DOScale(&panel->GetNode(), 1.0f, FADE_SECONDS).SetEase(tw::Ease::OutSine).SetUpdate(true).OnComplete(done);
        tw::DOFade(panel, 1, FADE_SECONDS).SetUpdate(true);
    } else {
        done();
    }
    if (auto* mask = _mask.Get()) tw::DOFade(mask, _targetAlpha, FADE_SECONDS).SetUpdate(true);
}

void Popup::NormalShow() {
    if (!_isAllowClick) return;
    Reset();
    SetPanelScale(1);
    if (auto* panel = _panel.Get()) panel->SetAlpha(1);
    _isAllowClick = true;
    _shown = true;
    if (auto* mask = _mask.Get()) tw::DOFade(mask, _targetAlpha, FADE_SECONDS).SetUpdate(true);
}

// The callback comes last, when the flags are reset and the node is off, so a callback that shows
// this popup again passes the _isAllowClick check.
void Popup::FinishHide(const Callback& callback) {
    _isAllowClick = true;
    _hiding = false;
    GetNode().SetActive(false);
    if (callback) callback();
}

void Popup::OnHide(Callback callback) {
    _isAllowClick = false;
    _shown = false;
    _hiding = true;
    KillTweens();
    if (auto* mask = _mask.Get()) tw::DOFade(mask, 0, HIDE_SECONDS).SetUpdate(true);
    if (auto* panel = _panel.Get())
        tw::DOScale(&panel->GetNode(), 0.0f, HIDE_SECONDS).SetEase(tw::Ease::InBack).SetUpdate(true)
            .OnComplete([this, callback] { FinishHide(callback); });
    else
        FinishHide(callback);
}

void Popup::OnFadeOut(Callback callback) {
    _isAllowClick = false;
    _shown = false;
    _hiding = true;
    KillTweens();
    if (auto* mask = _mask.Get()) tw::DOFade(mask, 0, HIDE_SECONDS).SetUpdate(true);
    if (auto* panel = _panel.Get()) {
        tw::DOScale(&panel->GetNode(), FADE_FROM_SCALE, HIDE_SECONDS).SetEase(tw::Ease::OutSine).SetUpdate(true)
            .OnComplete([this, callback] { FinishHide(callback); });
        tw::DOFade(panel, 0, HIDE_SECONDS).SetUpdate(true);
    } else {
        FinishHide(callback);
    }
}

// The first tap makes OnHide clear _isAllowClick, so a second one returns here and its callback is
// not run. The same test ignores a close request while the popup is still animating in.
void Popup::OnClickHide(Callback callback) {
    if (!_isAllowClick || _hiding) return;
    OnHide(std::move(callback));
    if (IUIManager* ui = IUIManager::Current()) ui->SetShowPopup(false);
}

void Popup::NormalHide() {
    KillTweens();
    _isAllowClick = true;
    _shown = false;
    _hiding = false;
    GetNode().SetActive(false);
}

void Popup::OnDisable() {
    // Switched off mid-animation (scene change, the navigator closing it): nothing may
    // stay locked for the next showing.
    if (IsDying()) return;
    KillTweens();
    _isAllowClick = true;
    _hiding = false;
}
