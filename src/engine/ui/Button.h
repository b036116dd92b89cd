#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/content/MethodCall.h"

namespace engine {

class Graphic;
class ScrollList;

// A pressable interface element. A press on it (it or a graphic below it being the
// topmost hit) shows the pressed tint on its target graphic; releasing over it clicks:
// template calls first, then listeners added in code. Not interactable (itself or through
// an AlphaGroup) it shows the disabled tint and ignores presses. Inside a scroll list a
// press that turns into a drag scrolls the list instead of clicking.
class Button : public ComponentT<Button>, public IPointerHandler {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;  // screen pixels before a press becomes a scroll

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    // Own flag and every alpha group above.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    Color NormalColor = Color::White();
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The graphic tinted by the state (default: the first graphic on this node).
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    Graphic* TargetGraphic() const;

    int AddListener(std::function<void()> fn);
    void RemoveListener(int id);
    void RemoveAllListeners() { _listeners.clear(); }
    // Template-style calls, run on click, press and release.
    std::vector<MethodCall>& ClickCalls() { return _onClick; }
    std::vector<MethodCall>& PressCalls() { return _onPress; }
    std::vector<MethodCall>& ReleaseCalls() { return _onRelease; }

    // Runs the click now when interactable (what a release over the button does).
    void Click();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void LateUpdate() override { ApplyTint(); }
    void OnDisable() override;

    template <class B> static void Describe(B& c) {
        c.Field("Interactable", &Button::_interactable)
            .Field("NormalColor", &Button::NormalColor)
            .Field("PressedColor", &Button::PressedColor)
            .Field("DisabledColor", &Button::DisabledColor)
            .Field("TargetGraphic", &Button::_targetGraphic)
            .Field("OnClick", &Button::_onClick)
            .Field("OnPress", &Button::_onPress)
            .Field("OnRelease", &Button::_onRelease);
    }

private:
    ScrollList* EnclosingScroll() const;
    void ApplyTint();
    bool _interactable = true;
    bool _pressed = false;
    bool _scrolling = false;  // the press became a drag of the enclosing list
    Ref<Graphic> _targetGraphic;
    std::vector<MethodCall> _onClick, _onPress, _onRelease;
    struct Listener { int Id; std::function<void()> Fn; };
    std::vector<Listener> _listeners;
    int _nextListener = 1;
};

}  // namespace engine
