/*
 * Turns pointer events into presses, releases and clicks while passing the same events to an
 * enclosing scroll list. A press sets _pressed, a long enough drag trades it for _scrolling, and a
 * release clicks only if the press survived. Calls are run from copies because they may change the
 * button or destroy it.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/input/PointerEvent.h"
#include "engine/scene/Node.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"

namespace engine {

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && AlphaGroup::AllowsInteraction(GetNode());
}

// Falls back to the node's own graphic when none was set or the chosen one is gone.
Graphic* Button::TargetGraphic() const {
    if (Graphic* g = _targetGraphic.Get()) return g;
    return NodePtr() ? GetNode().GetComponent<Graphic>() : nullptr;
}

// Ids count up and are not reused, so removing with an old id does nothing.
int Button::AddListener(std::function<void()> fn) {
    _listeners.push_back({_nextListener, std::move(fn)});
    return _nextListener++;
}

void Button::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.Id == id; });
}

void Button::Click() {
    if (!IsInteractable()) return;
    // A call may destroy this button (a popup closing itself): work from copies.
    const Ref<Button> self(this);
    const auto calls = _onClick;
    for (const MethodCall& c : calls) c.Invoke();
    if (!self) return;
    // Copied after the template calls, so a listener they add runs in this click; one added by a
    // listener waits for the next.
    const auto listeners = _listeners;
    for (const Listener& l : listeners)
        if (l.Fn) l.Fn();
}

// Starts at the parent, so a list on the button's own node is not found.
ScrollList* Button::EnclosingScroll() const {
    Node* parent = GetNode().Parent();
    return parent ? parent->GetComponentInParent<ScrollList>() : nullptr;
}

void Button::OnPointerDown(const PointerEvent& e) {
    _scrolling = false;
    // Comes before the interactable check, so a scroll can begin on a disabled button.
    if (ScrollList* list = EnclosingScroll()) list->OnPointerDown(e);
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTint();
    const auto calls = _onPress;
    for (const MethodCall& c : calls) c.Invoke();
}

void Button::OnPointerDrag(const PointerEvent& e) {
    ScrollList* list = EnclosingScroll();
    if (!list) return;
    // Once set, _scrolling lasts until the next press: dragging back within 10 pixels does not
    // bring the click back.
    if (!_scrolling && (e.Position - e.PressPosition).Length() > DRAG_THRESHOLD) {
        _scrolling = true;
        _pressed = false;
        ApplyTint();
    }
    list->OnPointerDrag(e);
}

void Button::OnPointerUp(const PointerEvent& e) {
    const Ref<Button> self(this);
    const bool wasPressed = _pressed && !_scrolling;
    _pressed = false;
    ApplyTint();
    if (ScrollList* list = EnclosingScroll()) list->OnPointerUp(e);
    // The release calls run even after a scroll; only the click needs wasPressed.
    if (!self || !IsInteractable()) return;
    const auto calls = _onRelease;
    for (const MethodCall& c : calls) c.Invoke();
    if (!self || !wasPressed) return;
    auto* rt = GetNode().GetComponent<RectTransform>();
    if (rt && !rt->ContainsScreenPoint(e.Position)) return;  // released elsewhere: no click
    Click();
}

void Button::OnDisable() {
    _pressed = false;
    _scrolling = false;
    // Set directly, since ApplyTint picks the disabled tint for a button that is not active.
    if (Graphic* g = TargetGraphic()) g->SetStateTint(NormalColor);
}

void Button::ApplyTint() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    g->SetStateTint(!IsInteractable() ? DisabledColor : _pressed ? PressedColor : NormalColor);
}

}  // namespace engine
