/*
 * Runs a short countdown on a panel and then hands control to a stored continuation. SetData arms
 * an end timer and a one-second ticker side by side; Tick re-arms itself and refreshes the label,
 * while the end timer alone decides when the continuation runs. Stopping or disabling cancels both
 * timers and drops the continuation.
 */
#include "sdk/Adbreak.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/time/DelayedCalls.h"
#include "engine/ui/Text.h"

namespace PellimarSDK {

void Adbreak::Describe(engine::ClassBuilder<Adbreak>& c) { c.Field("_textValue", &Adbreak::_textValue); }

void Adbreak::ShowLabel() {
    if (auto* text = _textValue.Get()) text->SetText(fmt::format("Ads in  {}s", static_cast<int>(std::lround(timeCountDown))));
}

void Adbreak::SetData(std::function<void()> action) {
    if (IsCounting()) return;  // one countdown, one continuation
    _callback = std::move(action);
    timeCountDown = TIME_COUNTDOWN_BREAK;
    engine::Ref<Adbreak> self(this);
    _endTimer = engine::Invoke(this, TIME_COUNTDOWN_BREAK, [self] {
        if (!self) return;
        self->StopTimers();
        // The continuation is taken out before the panel is hidden, because OnDisable clears
        // _callback; it runs last, with _endTimer already 0, so it may start a new countdown
        // through SetData.
        auto action = std::move(self->_callback);
        self->_callback = nullptr;
        self->GetNode().SetActive(false);
        if (action) action();
    });
    ShowLabel();
    _tickTimer = engine::Invoke(this, 1, [self] {
        if (self) self->Tick();
    });
}

void Adbreak::Tick() {
    _tickTimer = 0;
    timeCountDown -= 1;
    ShowLabel();
    if (timeCountDown <= 0) return;
    engine::Ref<Adbreak> self(this);
    _tickTimer = engine::Invoke(this, 1, [self] {
        if (self) self->Tick();
    });
}

void Adbreak::StopTimers() {
    if (engine::DelayedCalls* calls = engine::DelayedCalls::Current()) {
        if (_endTimer) calls->Cancel(_endTimer);
        if (_tickTimer) calls->Cancel(_tickTimer);
    }
    _endTimer = _tickTimer = 0;
}

void Adbreak::StopCountDown() {
    StopTimers();
    _callback = nullptr;
    if (NodePtr()) GetNode().SetActive(false);
}

void Adbreak::OnDisable() {
    // Disabled mid-count: no interstitial follows.
    StopTimers();
    _callback = nullptr;
}

}  // namespace PellimarSDK
