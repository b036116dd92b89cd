#include "room/CameraController.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "core/GameManagerData.h"
#include "engine/input/PointerInput.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/time/Routines.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"
#include "room/GamesManager.h"
#include "ui/BannerSpace.h"

namespace {

GamesManager* Games() { return GamesManager::Exists() ? GamesManager::Instance() : nullptr; }

// Lowest first; reversed limits would pin the camera to one end, so they are put in order.
engine::Vec2 Ordered(engine::Vec2 limit) {
    if (limit.x <= limit.y) return limit;
    spdlog::warn("camera limit [{}, {}] is reversed; using [{}, {}]", limit.x, limit.y, limit.y, limit.x);
    return {limit.y, limit.x};
}

}  // namespace

void CameraController::Awake() {
    Singleton::Awake();
    _ownCamera = GetComponent<engine::Camera>();
    _cameraLimit = Ordered(_cameraLimit);
}

engine::Camera* CameraController::MainCamera() const {
    if (engine::Camera* c = _ownCamera.Get()) return c;
    if (auto* c = GetComponent<engine::Camera>()) return c;
    return engine::Camera::Main();
}

engine::Camera* CameraController::LimitCamera() const {
    if (engine::Camera* c = _mainCamera.Get()) return c;
    return MainCamera();
}

float CameraController::Size() const {
    const engine::Camera* c = LimitCamera();
    return c ? c->OrthographicSize : _originSizeCamera;
}

engine::Vec3 CameraController::CameraPosition() const { return GetNode().Position(); }

void CameraController::SetCameraY(float y) {
    GetNode().SetPosition({0, y, CameraPosition().z});
}

float CameraController::LowestY() const {
    const engine::Camera* c = LimitCamera();
    return Size() - _originSizeCamera - (c ? BannerSpace::InWorldUnits(*c) : 0);
}

// A banner that comes or goes (or changes height) moves the floor: a view resting on the
// floor, or below the new one, goes with it; a view up in the room, or one being moved by
// a finger, a fling or a tween, stays where it is.
void CameraController::KeepFloorAboveBanner() {
    if (!IsOnGameplay) {
        _floorKnown = false;
        return;
    }
    const float floor = LowestY();
    const float y = CameraPosition().y;
    constexpr float REST = 0.01f;
    const bool resting = _floorKnown && std::fabs(y - _floorY) < REST;
    const bool moving = _isTouch || _fling || engine::tween::IsTweening(&GetNode());
    if (_floorKnown && floor != _floorY && ((resting && !moving) || y < floor)) SetCameraY(floor);
    _floorY = floor;
    _floorKnown = true;
}

// ---------------------------------------------------------------- frame

void CameraController::Update() {
    KeepFloorAboveBanner();
    const engine::Vec2 pointer = engine::PointerInput::Position();
    if (PopupShown && PopupShown()) {
        // Keep the drag anchored under the finger, so closing the popup does not jump. A
        // release still ends the drag: a dragged icon is dropped, and no drag is left
        // running to scroll the camera by hovering once the popup closes.
        _startPoint = pointer;
        _camOrigin = CameraPosition();
        if (engine::PointerInput::WentUp()) {
            if (GamesManager* gm = Games()) gm->DestroyIcon();
            _isTouch = false;
            TouchTime = 0;
        }
        return;
    }
    if (engine::PointerInput::WentDown() && IsDragCamera) {
        StopFling();
        _isTouch = true;
        _startPoint = pointer;
        _camOrigin = CameraPosition();
        // A drag that was cut off without a fling must not lend its time to this one.
        TouchTime = 0;
    }
    if (engine::PointerInput::WentUp()) {
        if (GamesManager* gm = Games()) gm->DestroyIcon();
        if (!_isTouch) return;
        _isTouch = false;
        if (IsDragCamera) StartFling(pointer);
    }
    GamesManager* gm = Games();
    const bool dragItem = gm && gm->IsDragItem;
    const bool dragIcon = gm && gm->IsDragIcon;
    if (_isTouch && !dragItem && !dragIcon && IsDragCamera) {
        TouchTime += engine::World::Get().Clock().DeltaTime;
        const float y = _camOrigin.y + (_startPoint.y - pointer.y) * PIXELS_TO_UNITS;
        GetNode().SetPosition({0, engine::Clamp(y, _cameraLimit.x, _cameraLimit.y), _camOrigin.z});
    }
    if (engine::PointerInput::IsHeld() && dragItem && !dragIcon && IsDragCamera) EdgeScroll(pointer);
    UpdateButtonDownUpInGameplay();
}

void CameraController::EdgeScroll(engine::Vec2 pointer) {
    const float h = static_cast<float>(engine::Screen::Height());
    float step = 0;
    if (pointer.y > EDGE_TOP * h) step = EDGE_STEP;
    else if (pointer.y < EDGE_BOTTOM * h) step = -EDGE_STEP;
    if (step == 0) return;
    _dragOrigin = CameraPosition();
    _difference = {0, step, 0};
    _pos = {_dragOrigin.x, _dragOrigin.y + _difference.y, _dragOrigin.z};
    _pos.y = engine::Clamp(_pos.y, LowestY(), IsOnGameplay ? ROOM_TOP : MAP_EDGE_TOP);
    GetNode().SetPosition(_pos);
}

// ---------------------------------------------------------------- fling

void CameraController::StartFling(engine::Vec2 releasePoint) {
    const float t = TouchTime;
    TouchTime = 0;
    if (t < TOUCH_THRESHOLD || t >= LONGEST_FLING_DRAG) return;
    const float d = (releasePoint - _startPoint).Length() * PIXELS_TO_UNITS;
    if (d <= SHORTEST_FLING) return;
    // The view keeps going the way the finger pushed it: a finger moving up lowers the camera.
    const float velocity = releasePoint.y > _startPoint.y ? -d / t : d / t;
    StopFling();
    _fling = engine::StartRoutine(this, Fling(velocity));
}

engine::Routine CameraController::Fling(float velocity) {
    for (;;) {
        velocity *= FLING_DECAY;
        if (std::fabs(velocity) < FLING_STOP_SPEED) velocity = 0;
        const float y = CameraPosition().y + velocity * engine::World::Get().Clock().DeltaTime;
        SetCameraY(engine::Clamp(y, _cameraLimit.x, _cameraLimit.y));
        if (velocity == 0) co_return;
        co_await engine::WaitNextFrame();
    }
}

void CameraController::StopFling() {
    if (_fling) engine::StopRoutine(_fling);
    _fling = {};
}

// ---------------------------------------------------------------- operations

void CameraController::ActiveScroll(bool isActive) {
    IsDragCamera = isActive;
    if (!isActive) StopFling();
}

void CameraController::SetPosCamera(engine::Vec3 pos) {
    // A placement by a screen change wins over a fling still under way.
    StopFling();
    if (engine::Camera* c = LimitCamera()) c->GetNode().SetPosition(pos);
}

void CameraController::MoveCamera(engine::Vec3 pos) {
    StopFling();
    GetNode().SetPosition(pos);
}

void CameraController::SetOrthographicSize(float size) {
    engine::Camera* c = LimitCamera();
    if (!c) return;
    engine::tween::Kill(c);
    engine::tween::DOOrthoSize(c, size, 1);
}

void CameraController::UpdateCameraLimit(engine::Vec2 limit) {
    SetCameraLimit(limit);
    SetCameraY(_cameraLimit.x);
}

void CameraController::SetCameraLimit(engine::Vec2 limit) { _cameraLimit = Ordered(limit); }

bool CameraController::Clickable() const {
    return (engine::PointerInput::Position() - engine::PointerInput::PressPosition()).Length() < CLICK_PIXELS;
}

void CameraController::UpdateButtonDownUpInGameplay() {
    if (!IsOnGameplay || IsDoneTusGamePlay) return;
    const float size = Size();
    _cameraLimit = {LowestY(), ROOM_TOP};
    const float y = CameraPosition().y;
    if (y > HAND_DOWN_ABOVE && !_isTouch) {
        SetActiveUp.Invoke(false);
        SetActiveDown.Invoke(true);
        isTouch = true;
    }
    if (y <= HAND_DOWN_ABOVE && y > size - HAND_UP_MARGIN) isTouch = false;
    if (y <= size - HAND_UP_MARGIN && !isTouch) {
        SetActiveDown.Invoke(false);
        SetActiveUp.Invoke(true);
        isTouch = true;
    }
}

float CameraController::TabletSize(float size) {
    const GameManagerData* data = GameManagerData::Exists() ? GameManagerData::Instance() : nullptr;
    return data && data->IsTablet ? size + 1 : size;
}
