#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
class Text;
}  // namespace engine

namespace PellimarSDK {

// The countdown panel before an interstitial: "Ads in  3s", 2, 1 on game time, then the panel
// hides and the continuation runs. Stopped (or disabled) it hides and the continuation is
// dropped. One countdown at a time: a second SetData while counting keeps the running one.
class Adbreak : public engine::ComponentT<Adbreak> {
public:
    static constexpr float TIME_COUNTDOWN_BREAK = 3;

    void SetData(std::function<void()> action);
    void StopCountDown();
    bool IsCounting() const { return _endTimer != 0; }
    float TimeCountDown() const { return timeCountDown; }

    void OnDisable() override;

    static void Describe(engine::ClassBuilder<Adbreak>& c);

private:
    void ShowLabel();
    void Tick();
    void StopTimers();

    engine::Ref<engine::Text> _textValue;
    std::function<void()> _callback;
    float timeCountDown = TIME_COUNTDOWN_BREAK;
    int _endTimer = 0;   // the timer that ends the countdown, 0 when none
    int _tickTimer = 0;  // the one-second ticker, 0 when none
};

}  // namespace PellimarSDK
