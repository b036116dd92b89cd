#pragma once
#include <functional>

#include "core/Singleton.h"
#include "engine/content/TemplateRef.h"

namespace engine {
template <class T> class ClassBuilder;
}
class Popup;

// The title scene: a tap sparkle wherever nothing is hit, and the start button, which
// opens the main scene "Gameplay" START_DELAY seconds after it is pressed. Start waits for
// the start-up bar to end (GameManagerData::IsLoadDone), so the resume ads and banners that
// wait for it are not lost and a late app-open ad never appears mid-play; it acts once.
// The title has no UIManager (that belongs to the main scene): its settings popup and the
// parental gate in front of the back key (which would leave the app) are shown from here.
class LoadingScene : public Singleton<LoadingScene> {
public:
    static constexpr float START_DELAY = 1.2f;
    static constexpr float SPARKLE_SECONDS = 1;
    static constexpr int OVER_UI_ELEMENTS = 2;
    static constexpr const char* MAIN_SCENE = "Gameplay";

    void OnClickStart();
    bool IsClick() const { return _isClick; }
    void ShowSettingPopup();
    void ShowParentalGate(std::function<void()> onPassed);
    // The back key: the top popup closes, else the gate before leaving the app.
    void OnBackKey();

    void Update() override;

    static void Describe(engine::ClassBuilder<LoadingScene>& c);

private:
    engine::Ref<engine::Node> _blink;
    engine::TemplateRef _EffBlink;
    engine::Ref<engine::Node> _popupParent;
    engine::Ref<Popup> _setting, _parentalGate;
    bool _isClick = false;  // start was pressed; the main scene is on its way
};
