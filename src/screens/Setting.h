#pragma once
#include "engine/render/Sprite.h"
#include "ui/Popup.h"

namespace engine {
template <class T> class ClassBuilder;
class Image;
}  // namespace engine

// The settings: music, sound and vibration switches over the stored flags, which the
// audio manager honours. While it is open item dragging stops (GamesManager::IsOpenSettings).
class Setting : public engine::ComponentT<Setting, Popup> {
public:
    static constexpr int LAYER_NORMAL = 600;

    void Open() override;
    void SetUpdata();
    void OnClickMusic();
    void OnClickSound();
    void OnClickVibrate();
    void OnClickClose();
    void OnBackKey() override { OnClickClose(); }

    static void Describe(engine::ClassBuilder<Setting>& c);

private:
    engine::Ref<engine::Image> _sound, _music, _vibrate;
    engine::SpritePtr _soundOn, _soundOff, _musicOn, _musicOff, _vibrateOn, _vibrateOff;
};
