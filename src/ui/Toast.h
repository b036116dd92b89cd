#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
class AlphaGroup;
class Text;
}  // namespace engine

// A short message that pops, rises and fades, then destroys itself. Every tween runs on
// real time, so toasts work while the game is paused.
class Toast : public engine::ComponentT<Toast> {
public:
    static constexpr float GROW_SCALE = 1.3f;
    static constexpr float GROW_SECONDS = 0.25f;
    static constexpr float FADE_SECONDS = 0.5f;

    // Shows `mess`, rising `height` units over `time` seconds; gone after `time`.
    void ShowToast(std::string mess, float height, float time);

    // The message shown (also when the text element is missing).
    const std::string& Message() const { return _message; }
    float Duration() const { return _duration; }

    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<Toast>& c);

private:
    float _duration = 3;
    std::string _message;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::AlphaGroup> _canvasGroup;
};
