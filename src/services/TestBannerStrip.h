#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <class T> class ClassBuilder;
class Button;
class RectTransform;
class Text;
}  // namespace engine

// The strip the local test-ad network draws for a banner, along the bottom (or top) edge of
// the canvas. A collapsible banner opens tall with a fold button that folds it to the strip.
// A tap on the strip counts as a click on the ad (nothing is opened). While it shows at the
// bottom it claims its height in BannerSpace, so the room and the screens keep clear of it.
class TestBannerStrip : public engine::ComponentT<TestBannerStrip> {
public:
    static constexpr float STRIP_HEIGHT = 110;
    static constexpr float EXPANDED_HEIGHT = 420;

    void Place(bool atTop);
    void SetContent(const std::string& text, bool collapsible);
    void Fold();
    bool IsExpanded() const { return _expanded; }
    void SetOnClick(std::function<void()> onClick) { _onClick = std::move(onClick); }
    float Height() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<TestBannerStrip>& c);

private:
    void ApplyHeight();

    engine::Ref<engine::Text> _label;
    engine::Ref<engine::Button> _body;
    engine::Ref<engine::Button> _foldButton;
    std::function<void()> _onClick;
    bool _expanded = false;
    bool _atTop = false;
    int _bodyListener = 0;
    int _foldListener = 0;
};
