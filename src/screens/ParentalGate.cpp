/*
 * Measures a continuous press and runs a stored callback once it has lasted long enough. SetInfo
 * arms the gate and shows it, OnPressHold stamps the time, and Update fills the ring and completes
 * the hold. Release, close and disable all reset the stamp to -1, so separate presses never add
 * up.
 */
#include "screens/ParentalGate.h"

#include <algorithm>

#include "engine/content/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

void ParentalGate::Describe(engine::ClassBuilder<ParentalGate>& c) {
    c.Base<Popup>()
        .Field("_holdFill", &ParentalGate::_holdFill)
        .Method("OnPressHold", &ParentalGate::OnPressHold)
        .Method("OnReleaseHold", &ParentalGate::OnReleaseHold)
        .Method("OnClickClose", &ParentalGate::OnClickClose);
}

void ParentalGate::SetInfo(std::function<void()> onPassed) {
    _onPassed = std::move(onPassed);
    _pressedAt = -1;
    SetFill(0);
    OnShow();
}

void ParentalGate::SetFill(float amount) {
    if (engine::Image* fill = _holdFill.Get()) fill->SetFillAmount(amount);
}

void ParentalGate::OnPressHold() {
    if (!CanClick()) return;
    _pressedAt = engine::World::Get().Clock().RealTime;
}

void ParentalGate::OnReleaseHold() {
    _pressedAt = -1;
    SetFill(0);
}

void ParentalGate::OnClickClose() {
    if (!CanClick()) return;
    _onPassed = nullptr;
    _pressedAt = -1;
    OnClickHide();
}

void ParentalGate::Update() {
    if (_pressedAt < 0) return;
    const double held = engine::World::Get().Clock().RealTime - _pressedAt;
    // Held for 1.5 of the 3 seconds, the ring is at 0.5; the cap keeps it at 1.
    SetFill(static_cast<float>(std::min(1.0, held / HOLD_SECONDS)));
    // If clicks are blocked when the time is up, the press stays armed and a later Update tries
    // again.
    if (held < HOLD_SECONDS || !CanClick()) return;
    _pressedAt = -1;
    auto passed = std::move(_onPassed);
    _onPassed = nullptr;
    OnClickHide(passed);
}

void ParentalGate::OnDisable() {
    Popup::OnDisable();
    _pressedAt = -1;
}
