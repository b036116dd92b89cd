/*
 * Runs the castle map: camera fit, scroll limits, arrow hints and entry to the castles. Awake
 * sizes the camera to the background and sets the lower limit, Start hands the limits to the
 * camera controller, and Update follows banner changes and switches the arrows near either end. In
 * _cameraLimit, x is the lowest camera height and y the highest. IsClickRoom marks that a castle
 * has been chosen, after which the map stops adjusting the camera.
 */
#include "screens/SelectRoomData.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "core/GameManagerData.h"
#include "core/IUIManager.h"
#include "core/UserData.h"
#include "core/Utils.h"
#include "engine/content/Registry.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "screens/NightDayManager.h"
#include "screens/RoomData.h"
#include "screens/SelectRoom.h"
#include "screens/UIManager.h"
#include "ui/AudioManager.h"

void SelectRoomData::Describe(engine::ClassBuilder<SelectRoomData>& c) {
    c.Field("_bg", &SelectRoomData::_bg)
        .Field("ListRoomData", &SelectRoomData::ListRoomData)
        .Field("Hand", &SelectRoomData::Hand)
        .Field("_nightDay", &SelectRoomData::_nightDay)
        .Field("_cameraLimit", &SelectRoomData::_cameraLimit);
}

void SelectRoomData::Awake() {
    FitCamera();
    if (GameManagerData* data = GameManagerData::IfExists()) data->CheckBannerInGame();
}

void SelectRoomData::FitCamera() {
    engine::Camera* camera = engine::Camera::Main();
    engine::SpriteRenderer* bg = _bg.Get();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (!camera || !bg || width <= 0 || height <= 0) return;
    // The orthographic size is half the view's height, so this makes the background exactly fill
    // the width. A background 18 wide on a 1080 by 1920 screen gives 9 * 1920 / 1080 = 16.
    const float size = bg->Bounds().Width() / 2 * height / width;
    if (!std::isfinite(size) || size <= 0) return;
    camera->OrthographicSize = size;
    // Remembered so that KeepBottomAboveBanner can tell when something else has resized the
    // camera.
    _fittedSize = size;
    CameraController* cam = CameraController::IfExists();
    // The controller's own lowest height wins; the plain size difference serves only when there is
    // no controller yet.
    _cameraLimit.x = cam ? cam->LowestY() : size - ORIGIN_SIZE_CAMERA;
    camera->GetNode().SetPosition({0, _cameraLimit.x, -10});
}

// A banner that comes or goes (or changes height) moves the bottom of the map: a view
// resting on the bottom, or left below the new one, goes with it; a view up the map, or
// one a finger or a fling is moving, stays where it is.
void SelectRoomData::KeepBottomAboveBanner(CameraController& cam, const engine::Camera& camera) {
    // Once a castle is opening, or the camera is sized for another view, the map no longer
    // steers it.
    if (IsClickRoom || camera.OrthographicSize != _fittedSize) return;
    const float bottom = cam.LowestY();
    if (bottom == _cameraLimit.x) return;
    constexpr float REST = 0.01f;
    const float y = camera.GetNode().Position().y;
    const bool moving = cam.IsTouching() || cam.IsFlinging() || engine::tween::IsTweening(&camera.GetNode());
    // Compared with the old limit, so it has to be worked out before the next line overwrites it.
    const bool resting = std::fabs(y - _cameraLimit.x) < REST && !moving;
    _cameraLimit.x = bottom;
    // If the bottom rises from -5 to -4, a still view at -5 moves up with it, and so does one at
    // -4.5, even in motion. A view at 0 only gets the new limit.
    if (resting || y < bottom) cam.UpdateCameraLimit(_cameraLimit);
    else cam.SetCameraLimit(_cameraLimit);
}

void SelectRoomData::Start() {
    // The pointing hand is for players who have not yet chosen a castle; RoomData sets this flag
    // on the first visit.
    if (UserData::FirstTimeTower() == 1) HideHand();
    if (CameraController* cam = CameraController::IfExists()) cam->UpdateCameraLimit(_cameraLimit);
}

SelectRoom* SelectRoomData::Screen() const {
    UIManager* ui = UIManager::IfExists();
    // Null when there is no UI manager, or when its screen is not a SelectRoom; callers check for
    // it.
    return ui ? dynamic_cast<SelectRoom*>(ui->_selectRoom.Get()) : nullptr;
}

void SelectRoomData::Update() {
    IUIManager* ui = IUIManager::Current();
    CameraController* cam = CameraController::IfExists();
    // Behind a popup or during gameplay neither the limits nor the arrows are touched.
    if ((ui && ui->IsShowPopup()) || (cam && cam->IsOnGameplay)) return;
    engine::Camera* camera = engine::Camera::Main();
    if (camera && cam) KeepBottomAboveBanner(*cam, *camera);
    SelectRoom* room = Screen();
    if (!camera || !room) return;
    const float y = camera->GetNode().Position().y;
    if (y > _cameraLimit.y - ARROW_MARGIN_TOP) {
        // _isTouch means the arrows for this end are already set, so they are not set again on
        // every frame spent there.
        if (_isTouch) return;
        room->SetActiveUp(false);
        room->SetActiveDown(true);
        _isTouch = true;
    } else if (y > _cameraLimit.x + ARROW_MARGIN_BOTTOM) {
        // Between the margins the arrows keep their last look; clearing the flag only lets the
        // next end reached set them anew.
        _isTouch = false;
    } else if (!_isTouch) {
        room->SetActiveDown(false);
        room->SetActiveUp(true);
        _isTouch = true;
    }
}

void SelectRoomData::CheckShowDailyReward() {
    // Three conditions must hold together: a castle has been visited before, today's bonus is
    // valid, and fewer than DAILY_DAYS rewards have been taken.
    if (UserData::FirstTimeTower() == 1 && DollBase::Utils::CheckValidDailyBonus() &&
        UserData::DailyRewardCount() < DAILY_DAYS)
        if (IUIManager* ui = IUIManager::Current()) ui->ShowDailyReward();
}

void SelectRoomData::OnCickButtonChangeNightDay() {
    GamesManager* games = GamesManager::IfExists();
    if (games && games->IsLoading) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
    // The result can be ignored: while a switch is running the call changes nothing.
    if (NightDayManager* nightDay = _nightDay.Get()) nightDay->SetNightOrDay();
}

NightDayManager* SelectRoomData::NightDay() const { return _nightDay.Get(); }

RoomData* SelectRoomData::Castle(int index) const {
    // Checked as a signed number, so a negative index gives null instead of wrapping to a huge
    // one.
    if (index < 0 || index >= static_cast<int>(ListRoomData.size())) return nullptr;
    return ListRoomData[index].Get();
}

// Goes straight to the room, without the lock check, opening tween or visit events of a tap.
void SelectRoomData::EnterCastle(int index) {
    RoomData* castle = Castle(index);
    if (!castle) {
        spdlog::warn("SelectRoomData: no castle {} on the map", index);
        return;
    }
    // Set before the load starts, so that taps on the castles are ignored from here on.
    IsClickRoom = true;
    castle->SelecRoom();
}

void SelectRoomData::HideHand() {
    if (engine::Node* hand = Hand.Get()) hand->SetActive(false);
}

void SelectRoomData::CloseScreen() {
    if (SelectRoom* room = Screen()) {
        room->SetAllowClick(true);
        room->NormalHide(nullptr);
    }
}

void SelectRoomData::RefreshLook() {
    // A running switch is left alone, since restarting the loops would cut its transition short.
    // Its end calls PlayAll, which reads the lock afresh and picks the right animations anyway.
    if (NightDayManager* nightDay = _nightDay.Get(); nightDay && !nightDay->IsSwitching()) nightDay->SetStateWhenStart();
}

nlohmann::ordered_json SelectRoomData::Dump() const {
    auto castles = nlohmann::ordered_json::array();
    for (size_t i = 0; i < ListRoomData.size(); ++i) {
        RoomData* castle = ListRoomData[i].Get();
        if (!castle) continue;
        engine::SkeletonAnimation* skeleton = castle->Skeleton();
        // The index written is the castle's idRoom, not its place in the list; empty entries are
        // skipped, so the two can differ.
        castles.push_back({{"index", castle->idRoom},
                           {"locked", castle->IsLocked()},
                           {"animation", skeleton ? skeleton->CurrentAnimationName(0) : ""},
                           {"opening", castle->IsOpening()}});
    }
    engine::Camera* camera = engine::Camera::Main();
    return {{"castles", castles},
            {"scroll", camera ? camera->GetNode().Position().y : 0.0f},
            {"limit", {_cameraLimit.x, _cameraLimit.y}},
            {"isClickRoom", IsClickRoom}};
}
