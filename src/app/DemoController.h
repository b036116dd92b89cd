#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
class SkeletonAnimation;
class Text;
}

// The demo scene's buttons: a sound with a toast, the music switch, and the waving
// character's outfit.
class DemoController : public engine::ComponentT<DemoController> {
public:
    void Start() override;
    void OnClickSound();
    void OnClickMusic();
    void OnClickOutfit();

    static void Describe(engine::ClassBuilder<DemoController>& c);

private:
    void ShowMusicLabel();

    engine::Ref<engine::SkeletonAnimation> _character;
    engine::Ref<engine::Text> _musicLabel;
    int _outfit = 0;
};
