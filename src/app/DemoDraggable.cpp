/*
 * Lets the pointer carry a node: pressing records the grab offset and scales the node up, dragging
 * moves it, and releasing eases it back to scale 1.
 */
#include "app/DemoDraggable.h"

#include "core/Configs.h"
#include "engine/content/Registry.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"
#include "ui/AudioManager.h"

void DemoDraggable::Describe(engine::ClassBuilder<DemoDraggable>& c) { c.Field("HeldScale", &DemoDraggable::_heldScale); }

void DemoDraggable::OnPointerDown(const engine::PointerEvent& e) {
    _held = true;
    // Keeps the grabbed spot under the finger: a node at x 5 grabbed at 4 stores 1, so dragging to
    // 10 puts it at 11.
    _grabOffset = GetNode().Position().XY() - e.WorldPosition.XY();
    engine::tween::DOScale(&GetNode(), _heldScale, 0.12f);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::DRAG);
}

void DemoDraggable::OnPointerDrag(const engine::PointerEvent& e) {
    if (!_held) return;
    // Read for its z, which a drag must leave unchanged.
    const engine::Vec3 p = GetNode().Position();
    GetNode().SetPosition({e.WorldPosition.x + _grabOffset.x, e.WorldPosition.y + _grabOffset.y, p.z});
}

void DemoDraggable::OnPointerUp(const engine::PointerEvent&) {
    _held = false;
    engine::tween::DOScale(&GetNode(), 1.0f, 0.18f).SetEase(engine::tween::Ease::OutBack);
}
