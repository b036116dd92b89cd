#pragma once
#include <functional>

#include "ui/Popup.h"

namespace engine {
template <class T> class ClassBuilder;
class Image;
}  // namespace engine

// The grown-up check in front of every way out of the app (the store page, quitting from
// the map): the hold button must be kept pressed for HOLD_SECONDS of real time. A plain tap,
// or letting go early, does nothing; closing the gate drops the way out.
class ParentalGate : public engine::ComponentT<ParentalGate, Popup> {
public:
    static constexpr double HOLD_SECONDS = 3;

    void SetInfo(std::function<void()> onPassed);
    void OnPressHold();
    void OnReleaseHold();
    void OnClickClose();
    bool IsHolding() const { return _pressedAt >= 0; }

    void Update() override;
    void OnDisable() override;

    static void Describe(engine::ClassBuilder<ParentalGate>& c);

private:
    void SetFill(float amount);

    engine::Ref<engine::Image> _holdFill;  // the ring that fills while the button is held
    std::function<void()> _onPassed;
    double _pressedAt = -1;  // real time of the press being held; -1 = none
};
