#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
class Button;
class Text;
}  // namespace engine

// The full-screen panel the local test-ad network shows for an interstitial, rewarded or
// app-open test ad: a title, what it stands for, a countdown and a close button. After
// `watchSeconds` of real time the ad counts as watched (a rewarded ad earns its reward);
// the close button works at any time (closing a rewarded ad early earns nothing). With
// `autoClose` above 0 it closes itself that many seconds after it was watched, for
// unattended runs. Real time, so it runs while the game is paused. Destroys itself on close.
class TestAdPanel : public engine::ComponentT<TestAdPanel> {
public:
    void Open(std::string title, std::string detail, double watchSeconds, double autoClose,
              std::function<void()> onWatched, std::function<void()> onClose);
    // What the close button does.
    void Close();

    bool IsWatched() const { return _watched; }
    double SecondsLeft() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<TestAdPanel>& c);

private:
    void ShowCountdown();

    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _detail;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::Button> _closeButton;
    std::function<void()> _onWatched;
    std::function<void()> _onClose;  // runs once; cleared before it runs
    double _openedAt = 0;
    double _watchSeconds = 0;
    double _autoClose = 0;
    bool _watched = false;
    int _listener = 0;
};
