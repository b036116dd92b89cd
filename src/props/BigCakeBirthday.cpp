/*
 * Lights or puts out the candles one at a time. Change records the target, blocks taps and starts
 * the SetFlames routine; the block ends when the routine runs through or when FinishChange applies
 * the target at once.
 */
#include "props/BigCakeBirthday.h"

#include "engine/time/Waits.h"

void BigCakeBirthday::Start() { Change(true); }

void BigCakeBirthday::OnPointerDown(const engine::PointerEvent& e) {
    PropController::OnPointerDown(e);
    if (!_isAllowClick) return;
    // _isActive starts false with the flames lit by Start, so the first tap passes false and puts
    // them out; the flip makes the next tap pass true.
    Change(_isActive);
    _isActive = !_isActive;
}

void BigCakeBirthday::Change(bool light) {
    _isAllowClick = false;
    _changing = true;
    _target = light;
    _routine = engine::StartRoutine(this, SetFlames(light));
    // No scheduler, or the cake cannot run routines now: the change happens at once.
    if (!_routine.IsRunning()) FinishChange();
}

engine::Routine BigCakeBirthday::SetFlames(bool light) {
    for (size_t i = 0; i < _fires.size(); ++i) {
        // The wait comes before each flame, so ten flames take about half a second.
        co_await engine::WaitSeconds(FLAME_SECONDS);
        if (engine::Node* flame = _fires[i].Get()) flame->SetActive(light);
    }
    _changing = false;
    _isAllowClick = true;
}

void BigCakeBirthday::FinishChange() {
    // With no change running the flames are left as they are.
    if (_changing)
        for (const auto& ref : _fires)
            if (engine::Node* flame = ref.Get()) flame->SetActive(_target);
    _changing = false;
    _isAllowClick = true;
}

void BigCakeBirthday::OnDisable() {
    PropController::OnDisable();
    // Stopped first, so the routine cannot resume after FinishChange has settled the flames.
    engine::StopRoutine(_routine);
    FinishChange();
}

void BigCakeBirthday::OnDestroy() {
    PropController::OnDestroy();
    engine::StopRoutine(_routine);
}

int BigCakeBirthday::LitCount() const {
    int lit = 0;
    for (const auto& ref : _fires)
        if (const engine::Node* flame = ref.Get(); flame && flame->ActiveSelf()) ++lit;
    return lit;
}

void BigCakeBirthday::DumpState(nlohmann::ordered_json& out) const {
    out["lit"] = LitCount();
    out["candles"] = _fires.size();
    out["allowClick"] = _isAllowClick;
}
