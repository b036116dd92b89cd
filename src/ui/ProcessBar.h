#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
class Image;
}  // namespace engine

// The four-step bar of the dress-up screen: steps before the current one show as done
// (their icon smaller), the current one highlighted (icon at full size), later ones not
// done (icon hidden). Each step image takes its sprite's own size.
class ProcessBar : public engine::ComponentT<ProcessBar> {
public:
    static constexpr int STEP_PROCRESS = 4;
    static constexpr float DONE_ICON_SCALE = 0.75f;

    void SetStatusProcress(int indexStep);
    int CurrentStep() const { return _current; }

    static void Describe(engine::ClassBuilder<ProcessBar>& c);

    // Set by templates; public so screens and tests may build a bar in code.
    engine::SpritePtr _procressDone;
    engine::SpritePtr _procressCurrent;
    engine::SpritePtr _procressNotDone;
    std::vector<engine::Ref<engine::Node>> _listIcons;
    std::vector<engine::Ref<engine::Image>> _listStep;

private:
    int _current = -1;
};
