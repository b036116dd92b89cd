#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
class AlphaGroup;
class Image;
class RectTransform;
}  // namespace engine

// Base of every dialog laid over a screen on a dimmed mask (daily reward, next castle,
// rating, settings, unlock offer, parental gate). It runs the show and hide animations,
// all on real time, and locks clicks while they run. A popup is made once and reused: it is
// active while shown and inactive when hidden. Buttons of a popup act only while
// CanClick(): shown, not animating and not on its way out, so a double tap acts once.
class Popup : public engine::ComponentT<Popup> {
public:
    using Callback = std::function<void()>;
    static constexpr float TARGET_ALPHA = 0.7f;
    static constexpr float SHOW_SECONDS = 0.4f;
    static constexpr float FADE_SECONDS = 0.3f;
    static constexpr float HIDE_SECONDS = 0.3f;
    static constexpr float FADE_FROM_SCALE = 1.5f;

    // Virtual operations, in slot order.
    virtual void OnClickHide(Callback callback = nullptr);
    virtual void OnShow();
    virtual void OnFadeIn();

    // How the navigator shows this popup (its own set-up, then its show animation); the
    // plain popup fades in.
    virtual void Open() { OnFadeIn(); }
    // The back key while this popup is on top: it closes as its close button would.
    virtual void OnBackKey() { OnClickHide(); }

    void Reset();
    void OnHide(Callback callback);
    void OnFadeOut(Callback callback);
    void NormalShow();
    void NormalHide();

    bool IsAllowClick() const { return _isAllowClick; }
    // Shown, no animation running, no hide begun: the only state in which buttons act.
    bool CanClick() const;
    // "showing", "shown" or "hiding" (for the dump).
    const char* StateName() const;
    engine::AlphaGroup* Panel() const;
    engine::Image* Mask() const;

    void OnDisable() override;

    static void Describe(engine::ClassBuilder<Popup>& c);

protected:
    void KillTweens();
    void FinishHide(const Callback& callback);
    void SetPanelScale(float s);

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _mask;
    engine::Ref<engine::AlphaGroup> _panel;
    float _targetAlpha = TARGET_ALPHA;
    bool _isAllowClick = true;  // false while a show or hide animation runs

private:
    bool _shown = false;   // a show has completed and no hide has begun since
    bool _hiding = false;  // a hide animation runs
};
