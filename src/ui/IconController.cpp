/*
 * Moves an icon with the pointer and, when its trigger meets a node tagged as hair, asks the doll
 * on that node's parent to show the icon's emotion. SetData supplies the id and picture; Start
 * finds the main camera, without which Update leaves the icon where it is.
 */
#include "ui/IconController.h"

#include <string>

#include <spdlog/spdlog.h>

#include "engine/content/Registry.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

void IconController::Describe(engine::ClassBuilder<IconController>& c) {
    c.Field("_id", &IconController::_id).Field("_spriteRenderer", &IconController::_spriteRenderer);
}

engine::SpriteRenderer* IconController::Renderer() {
    if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    return _spriteRenderer.Get();
}

void IconController::SetData(int id, engine::SpritePtr sprite) {
    _id = id;
    if (auto* renderer = Renderer()) {
        renderer->SetSprite(std::move(sprite));
        renderer->SetSortingOrder(SORTING_ORDER);
    } else {
        spdlog::warn("IconController: no sprite renderer on '{}'", GetNode().Name());
    }
    // Keeps the icon out of sight until the first Update places it under the pointer.
    GetNode().SetPosition({-10, -10, 0});
}

void IconController::Start() { _cam = engine::Camera::Main(); }

void IconController::Update() {
    engine::Camera* cam = _cam.Get();
    if (!cam) return;
    const engine::Vec2 screen = engine::PointerInput::Position();
    temp = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Drops the depth that comes from the camera, so the icon stays on the z = 0 plane.
    temp.z = 0;
    GetNode().SetPosition(temp);
}

void IconController::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Node& hair = other.GetNode();
    if (!hair.CompareTag(HAIR_TAG) || !hair.Parent()) return;
    // The argument travels as text: id 3 is sent as "3". A parent that does not take the call is
    // only logged.
    if (!engine::Registry::Invoke(*hair.Parent(), DOLL_CLASS, CHANGE_EMOTION, std::to_string(_id))) {
        spdlog::debug("IconController: '{}' has no doll to show emotion {}", hair.Parent()->Name(), _id);
    }
}
