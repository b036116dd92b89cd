#pragma once
#include <functional>

#include "core/Configs.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace engine {
template <class T> class ClassBuilder;
class AlphaGroup;
class Image;
}  // namespace engine

// Base of every full screen (loading, castle selection, gameplay, dress-up, draw-dress).
// It owns the dimmed background and the content group, runs the show and hide
// transitions and guards user actions while a guarded transition runs (_isAllowClick).
// A hide always ends by destroying the screen's node: screens are built anew from their
// templates each time they are shown. Every transition tween runs on real time.
class Scene : public engine::ComponentT<Scene> {
public:
    using Callback = std::function<void()>;
    using SLIDE_DIRECTION = Configs::SLIDE_DIRECTION;
    static constexpr float SLIDE_SECONDS = 0.6f;
    static constexpr float SCALE_SECONDS = 0.3f;
    static constexpr float SCALE_OUT_PEAK = 1.3f;
    static constexpr float SCALE_SMALL = 0.01f;
    static constexpr float FADE_SECONDS = 0.8f;
    static constexpr float ROTATE_SECONDS = 1;
    static constexpr float ROTATE_TURNS = -720;

    void Reset();
    void NormalShow();
    void NormalHide(Callback callback);
    void SlideShow(SLIDE_DIRECTION direction);
    void SlideHide(Callback callback);
    void ScaleIn();
    void ScaleOut(Callback callback);
    void FadeIn();
    void FadeOut(Callback callback);
    void RotateShow();
    void RotateHide(Callback callback);

    // Per-screen set-up run by the navigator before the screen is shown. SetDataFor
    // carries an id (the doll to dress up); by default it is plain SetData.
    virtual void SetData() {}
    virtual void SetDataFor(int /*id*/) { SetData(); }
    // The back key while this screen is on top: one step back (nothing by default).
    virtual void OnBackKey() {}

    // Screens accept user actions only while no guarded transition runs and no hide is on its way.
    bool IsAllowClick() const { return _isAllowClick && !_hiding; }
    void SetAllowClick(bool allow) { _isAllowClick = allow; }
    bool IsHiding() const { return _hiding; }
    // "showing" (a show transition runs), "shown", or "hiding": what the dump reports.
    const char* StateName() const;
    SLIDE_DIRECTION CurrentDirection() const { return _currentDirection; }
    engine::AlphaGroup* Content() const;
    engine::Image* Background() const;

    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<Scene>& c);

protected:
    // A hide has begun: the ending runs exactly once, even if the screen is disabled first.
    bool BeginHide(Callback callback);
    void EndHide();
    void KillTweens();
    void SetContentScale(float s);
    void SetContentAlpha(float a);
    void SetBackgroundAlpha(float a);

    engine::Ref<engine::Image> _backGround;
    engine::Ref<engine::AlphaGroup> _sceneContent;
    bool _isAllowClick = true;
    SLIDE_DIRECTION _currentDirection = SLIDE_DIRECTION::LEFT_TO_RIGHT;
    engine::tween::Sequence _sequence;
    float _frameWidth = 0;
    float _frameHeight = 0;

private:
    bool _showing = false;  // an animated show is running
    bool _hiding = false;   // a hide has begun; its ending runs once
    bool _hideEnded = false;
    Callback _hideCallback;
};
