#pragma once
#include <functional>

#include "core/Scene.h"

namespace engine {
template <class T> class ClassBuilder;
class Image;
class Text;
}  // namespace engine

// The in-game loading screen that covers every change of screen (about 1 s). Its
// follow-up runs 0.5 s of real time after it shows, so the next screen is built under
// it even while the game clock is paused; when its bar is full it destroys itself.
class Loading : public engine::ComponentT<Loading, Scene> {
public:
    static constexpr float FOLLOW_UP_SECONDS = 0.5f;
    static constexpr float FILL_SECONDS = 1;
    static constexpr float TEXT_STEP_SECONDS = 0.4f;

    void SetUpLoading(std::function<void()> callback);
    // The text of the dot animation `seconds` after it started.
    static const char* TextAt(double seconds);
    bool IsFollowUpDone() const { return _followUpDone; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(engine::ClassBuilder<Loading>& c);

private:
    void StartText();

    engine::Ref<engine::Image> _loadingProgress;
    engine::Ref<engine::Text> _loading;
    double _textStartedAt = -1;  // real time the text animation began; -1 = not running
    bool _followUpDone = false;  // the follow-up ran (it runs once)
};
