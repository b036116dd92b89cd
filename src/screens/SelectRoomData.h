#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {
class Camera;
template <class T> class ClassBuilder;
class SpriteRenderer;
}  // namespace engine
class CameraController;
class NightDayManager;
class RoomData;
class SelectRoom;

// The castle map: a tall world object with one RoomData per castle (indexed by castle),
// fitted to the screen's width and scrolled by the camera between the bottom of the map
// and _cameraLimit[1]. Like the room's floor, the bottom of the map sits on the banner
// strip's top edge while a banner shows (CameraController::LowestY), and follows the banner
// as it comes and goes. It drives the screen's two scroll-hint arrows and offers the daily
// reward when castle selection opens. Made by UIManager::ShowSelectLevel, destroyed when
// a room is loaded.
class SelectRoomData : public engine::ComponentT<SelectRoomData> {
public:
    static constexpr float ORIGIN_SIZE_CAMERA = 6;
    static constexpr float ARROW_MARGIN_TOP = 2;
    static constexpr float ARROW_MARGIN_BOTTOM = 1;
    static constexpr int DAILY_DAYS = 7;

    bool IsClickRoom = false;  // a castle is opening; further taps are ignored

    void CheckShowDailyReward();
    void OnCickButtonChangeNightDay();
    // Opens castle `index` straight away (the next-castle popup's way in).
    void EnterCastle(int index);
    void HideHand();
    // The castle-selection screen goes (a castle is being opened).
    void CloseScreen();
    // The day/night look again (castle 6 just unlocked).
    void RefreshLook();
    bool IsAskingForAd() const { return _isAskingForAd; }
    void SetAskingForAd(bool asking) { _isAskingForAd = asking; }
    RoomData* Castle(int index) const;
    size_t CastleCount() const { return ListRoomData.size(); }
    NightDayManager* NightDay() const;
    engine::Vec2 CameraLimit() const { return _cameraLimit; }
    nlohmann::ordered_json Dump() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(engine::ClassBuilder<SelectRoomData>& c);

    std::vector<engine::Ref<RoomData>> ListRoomData;

private:
    SelectRoom* Screen() const;
    void FitCamera();
    void KeepBottomAboveBanner(CameraController& cam, const engine::Camera& camera);

    engine::Ref<engine::SpriteRenderer> _bg;
    engine::Ref<engine::Node> Hand;
    engine::Ref<NightDayManager> _nightDay;
    engine::Vec2 _cameraLimit{1, 50};  // [0]: the lowest view, the map's bottom just above the banner strip
    float _fittedSize = 0;  // the camera size fitting the map to the screen's width (0: not fitted)
    bool _isTouch = false;        // latch of the hint-arrow logic
    bool _isAskingForAd = false;  // castle 6's rewarded ad is on its way; a second tap asks nothing
};
