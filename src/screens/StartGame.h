#pragma once
#include "core/Scene.h"

namespace engine {
template <class T> class ClassBuilder;
}

// The title screen panel; its settings button opens the title scene's settings popup
// (the title scene is found, never made, and no main-scene manager is made here).
class StartGame : public engine::ComponentT<StartGame, Scene> {
public:
    void OnClickSetting();

    static void Describe(engine::ClassBuilder<StartGame>& c);
};
