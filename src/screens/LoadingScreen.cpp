/*
 * Drives the start-up panel through fill, fade and switch-off. The normal end comes from
 * LoadingEffect and the early one from ForceDoneLoad; _isFinishing makes sure that only one of
 * them reaches FadeOut. IsLoadDone is set when the fade ends, not when the bar is full, so a
 * normal first run takes 10.35 s and a forced one 0.85 s from the call.
 */
#include "screens/LoadingScreen.h"

#include "core/GameManagerData.h"
#include "core/GameRandom.h"
#include "engine/content/Registry.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tw = engine::tween;

namespace {
constexpr const char* FILL_ID = "LoadingScreenFill";

// 1 to 2 s: the bar's length once start-up is already over (repeatable with --seed).
float ShortFill() { return GameRandom::Range(1.0f, 2.0f); }
}  // namespace

void LoadingScreen::Describe(engine::ClassBuilder<LoadingScreen>& c) {
    c.Field("_loadingProgress", &LoadingScreen::_loadingProgress)
        .Field("_loadingText", &LoadingScreen::_loadingText)
        .Field("_cvGroup", &LoadingScreen::_cvGroup)
        .Field("_percent", &LoadingScreen::_percent);
}

void LoadingScreen::Awake() {
    _current = this;
    if (GameManagerData* data = GameManagerData::IfExists()) data->SetLoadingScreen(this);
}

void LoadingScreen::OnDestroy() {
    KillTweens();
    // Clears the pointer only if it is still this panel, so a newer panel that has already
    // registered itself keeps its place.
    if (_current == this) _current = nullptr;
}

float LoadingScreen::Fill() const {
    engine::Image* bar = _loadingProgress.Get();
    return bar ? bar->FillAmount() : 0;
}

void LoadingScreen::OnEnable() {
    _percent = 0;
    if (engine::AlphaGroup* group = _cvGroup.Get()) group->SetAlpha(1);
}

void LoadingScreen::Start() {
    // The app-level manager may have been made after this panel woke.
    if (GameManagerData* data = GameManagerData::IfExists()) data->SetLoadingScreen(this);
    if (engine::Text* text = _loadingText.Get()) text->SetText(TEXT);
    // Forced before its first frame (an app-open ad came first): the forced end goes on.
    if (_isFinishing) return;
    if (engine::Image* bar = _loadingProgress.Get()) bar->SetFillAmount(_percent);
    LoadingEffect(nullptr);
}

void LoadingScreen::Update() {
    if (_dotsStartedAt < 0) return;
    const double elapsed = engine::World::Get().Clock().RealTime - _dotsStartedAt;
    // The count cycles through 0, 1 and 2: at 1.0 s the text has two dots, at 1.3 s it is back to
    // none.
    const int dots = static_cast<int>(elapsed / DOT_SECONDS) % MAX_DOTS;
    _loadingString.assign(static_cast<size_t>(dots), '.');
    if (engine::Text* text = _loadingText.Get()) text->SetText(std::string(TEXT) + _loadingString);
}

// Restarts the whole run: alpha, bar, dots and the finishing latch are all reset, and callBack
// replaces any earlier one. It may be null.
void LoadingScreen::LoadingEffect(std::function<void()> callBack) {
    if (engine::AlphaGroup* group = _cvGroup.Get()) group->SetAlpha(1);
    engine::Image* bar = _loadingProgress.Get();
    if (bar) bar->SetFillAmount(0);
    _loadingCallBack = std::move(callBack);
    _isFinishing = false;
    _dotsStartedAt = engine::World::Get().Clock().RealTime;
    const GameManagerData* data = GameManagerData::IfExists();
    const float seconds = data && data->IsLoadDone ? ShortFill() : FILL_SECONDS;
    auto done = [this] {
        if (_isFinishing) return;
        _isFinishing = true;
        FadeOut();
        // Moved to a local and cleared before the call, so the stored callback cannot run twice.
        auto callback = std::move(_loadingCallBack);
        _loadingCallBack = nullptr;
        if (callback) callback();
        _dotsStartedAt = -1;
    };
    // Both branches carry FILL_ID, so ForceDoneLoad can stop the fill whether or not there is a
    // bar.
    if (bar)
        tw::DOFillAmount(bar, 1, seconds).SetEase(tw::Ease::OutSine).SetUpdate(true).SetId(FILL_ID).OnComplete(done);
    else
        tw::DelayedCall(seconds, done, true).SetTarget(this).SetId(FILL_ID);
}

void LoadingScreen::ForceDoneLoad() {
    const GameManagerData* data = GameManagerData::IfExists();
    // During the fade IsLoadDone is still false, so _isFinishing is what turns away a second call.
    // An inactive panel ignores the call too.
    if ((data && data->IsLoadDone) || _isFinishing || !NodePtr() || !GetNode().ActiveInHierarchy()) return;
    _isFinishing = true;
    _loadingCallBack = nullptr;  // a forced end does not run the callback
    // The old fill must go before the new one starts, or two tweens would write the same bar. The
    // new one continues from the current fill.
    tw::KillById(FILL_ID);
    auto done = [this] {
        FadeOut();
        _dotsStartedAt = -1;
    };
    if (engine::Image* bar = _loadingProgress.Get())
        tw::DOFillAmount(bar, 1, FORCED_SECONDS).SetEase(tw::Ease::OutSine).SetUpdate(true).OnComplete(done);
    else
        tw::DelayedCall(FORCED_SECONDS, done, true).SetTarget(this);
}

void LoadingScreen::FadeOut() {
    auto finish = [this] {
        // Start-up is over before the panel goes, so nothing that waits for it is lost.
        if (GameManagerData* data = GameManagerData::IfExists()) data->IsLoadDone = true;
        GetNode().SetActive(false);
    };
    if (engine::AlphaGroup* group = _cvGroup.Get())
        tw::DOFade(group, 0, FADE_SECONDS).SetUpdate(true).OnComplete(finish);
    else
        tw::DelayedCall(FADE_SECONDS, finish, true).SetTarget(this);
}

// Covers three targets: the group's fade, the bar's fill, and the delayed calls that stand in for
// either and are bound to this.
void LoadingScreen::KillTweens() {
    if (engine::AlphaGroup* group = _cvGroup.Get()) tw::Kill(group);
    if (engine::Image* bar = _loadingProgress.Get()) tw::Kill(bar);
    tw::Kill(this);
}

void LoadingScreen::OnDisable() {
    // Once finishing, a plain disable leaves the tweens running so that IsLoadDone still gets set.
    // A dying panel must stop them, because their callbacks use this.
    if (!_isFinishing || IsDying()) KillTweens();
}
