#pragma once
#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
}

// Press feedback for interface buttons: a quick squash (ScaleIn) or swell (ScaleOut) and
// back, bound to the button's press in the template. After a press further presses are
// ignored for _spamDuration seconds. Everything runs on real time, so buttons answer
// while the game is paused.
class AnimateButton : public engine::ComponentT<AnimateButton> {
public:
    static constexpr float PRESS_DEPTH = 0.2f;
    static constexpr float PRESS_SECONDS = 0.05f;
    static constexpr float RELEASE_SECONDS = 0.15f;

    void OnEnable() override;
    void OnDisable() override;

    void ScaleIn();
    void ScaleOut();

    // Enabled and not inside the lock after a press.
    bool IsEnabledForPress() const;
    float OriginScale() const { return _originScale; }
    void SetSpamDuration(float seconds) { _spamDuration = seconds; }

    static void Describe(engine::ClassBuilder<AnimateButton>& c);

private:
    void Reset(bool enable);
    void Press(float toScale);

    float _spamDuration = 0;
    float _originScale = 1;
    bool _enable = false;
    // Real time at which the lock after a press ends; a time stamp rather than a timer, so
    // a button never stays locked when no timer runs.
    double _unlockAt = 0;
};
