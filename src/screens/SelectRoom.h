#pragma once
#include "core/Scene.h"
#include "engine/render/Sprite.h"

namespace engine {
template <class T> class ClassBuilder;
class Button;
class Image;
}  // namespace engine
class NightDayManager;

// The castle-selection screen over the map: daily reward, settings and day/night
// buttons and the two scroll-hint arrows. The back key here would leave the app, so it
// asks for the parental gate first.
class SelectRoom : public engine::ComponentT<SelectRoom, Scene> {
public:
    static constexpr float NIGHT_DAY_BUTTON_SECONDS = 1.6f;
    static constexpr int DAILY_DAYS = 7;

    void OnClickDailyReward();
    void OnClickSetting();
    void OnClickNightDay();
    void SetActiveUp(bool isActive);
    void SetActiveDown(bool isActive);
    void ChangeIconNightDay();
    void CheckBtnDailyBonus();
    void OnBackKey() override;

    void Start() override;

    static void Describe(engine::ClassBuilder<SelectRoom>& c);

private:
    NightDayManager* FindNightDay();
    void EnableNightDayButton();

    engine::Ref<engine::Node> _up, _down;
    engine::Ref<engine::Image> _imgNightDay;
    engine::SpritePtr _spriteDay, _spriteNight;
    engine::Ref<engine::Button> _btnNightDay;
    engine::Ref<engine::Node> _btnDailyReward;
    engine::Ref<NightDayManager> _nightDay;
};
