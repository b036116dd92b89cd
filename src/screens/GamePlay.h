#pragma once
#include <functional>

#include "core/Scene.h"
#include "engine/render/Sprite.h"

namespace engine {
template <class T> class ClassBuilder;
class Image;
}  // namespace engine

// The screen over an open room: back to the map, dress-up, draw-dress, daily reward, next
// castle, settings, and the emotion bar whose icons are dragged onto dolls. Every way out
// saves the room first and goes through a loading screen. isClickBack makes the ways out
// single-shot; a way out that cannot be taken (an item is being dragged, the screen it
// leads to is not there) clears it again, so the buttons never stay dead.
class GamePlay : public engine::ComponentT<GamePlay, Scene> {
public:
    static constexpr int LOG_LIMIT = 30;
    static constexpr float BAR_STRETCH = 1.2f;
    static constexpr float BAR_STRETCH_SECONDS = 0.1f;
    static constexpr float BAR_SECONDS = 0.3f;
    static constexpr float DRAW_CAMERA_Y = 7;
    static constexpr float DRAW_CAMERA_SECONDS = 1.5f;
    static constexpr float DRESS_UP_CAMERA_Y = 1;

    bool isActive = false;     // which face the emotion toggle shows
    bool isClickBack = false;  // a way out was taken; set until this screen is replaced

    void SetData() override;
    void OnBackKey() override { OnClickBack(); }

    void OnClickBack();
    void OnClickDressUp();
    void OnClickDressUpDoll(int id);
    void OnClickDrawDress();
    void OnClickDailyReward();
    void OnCLickNextCastle();
    void OnClickSetting();
    void OnClickEmotion();
    void OnClickSaveData();
    // An emotion icon of the bar is pressed: the games manager makes the icon to drag.
    void OnPressEmotion(int id);
    void EndState();
    void CheckErrorListDoll();
    void SetActiveUp(bool isActive);
    void SetActiveDown(bool isActive);
    void DisActiveHand();
    bool IsOpenBar() const { return _isOpenBar; }

    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<GamePlay>& c);

private:
    bool CanAct() const;
    // A loading follow-up that runs `step` only while this screen still exists.
    std::function<void()> Guarded(std::function<void(GamePlay&)> step);
    void DressUpId(int id);
    void DressUp();
    void DrawDress();
    // Gives up a way out that cannot be taken: the latch and the dress-up flag are cleared.
    void StayHere(bool showToast);
    void Leave();  // the end of every follow-up: this screen goes

    bool _isOpenBar = false;
    engine::Ref<engine::Node> _barEmoj;
    engine::SpritePtr _spriteX, _spriteEmoJ;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Node> _handUp, _handDown;
    bool _ownsHandlers = false;  // this screen's handlers are the ones installed in the games manager
};
