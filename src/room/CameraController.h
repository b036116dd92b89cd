#pragma once
#include <functional>

#include "core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/scene/Math.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "room/SingleHandler.h"

// The room and map camera's controller, a Singleton on the main camera's node. It scrolls
// the view vertically only (x stays 0): by a finger drag with a fling on release, by the
// edge scroll while an item is dragged near the top or bottom fifth of the screen, and by
// program moves for screen transitions. In the room it also limits the scroll to the room
// and drives the gameplay screen's two hint hands.
//
// Screens built elsewhere are reached through hooks that do nothing without a handler:
// PopupShown (the screen navigator: a popup is open, finger drags must not scroll) and
// SetActiveUp / SetActiveDown (the gameplay screen: show or hide its up / down hint hand).
//
// The room's floor is the bottom of the view at the lowest camera y. While a banner covers
// the bottom of the screen (BannerSpace) the lowest y goes down by the banner's height, so
// the floor sits on the banner's top edge; a view resting on the floor follows the banner
// as it comes and goes.
class CameraController : public Singleton<CameraController> {
public:
    static constexpr float ORIGIN_SIZE_CAMERA = 6;
    static constexpr float TOUCH_THRESHOLD = 0.1f;     // shortest drag (s) that can fling
    static constexpr float LONGEST_FLING_DRAG = 2;     // drags this long (s) or longer never fling
    static constexpr float PIXELS_TO_UNITS = 0.01f;    // 100 pixels of finger = 1 unit of camera
    static constexpr float SHORTEST_FLING = 0.1f;      // units; shorter drags never fling
    static constexpr float FLING_DECAY = 0.95f;        // per frame
    static constexpr float FLING_STOP_SPEED = 0.0001f;
    static constexpr float EDGE_TOP = 0.8f;            // of the screen height
    static constexpr float EDGE_BOTTOM = 0.2f;
    static constexpr float EDGE_STEP = 0.08f;          // units per frame
    static constexpr float ROOM_TOP = 19;              // highest camera y in the room view
    static constexpr float MAP_EDGE_TOP = 10;          // highest edge-scroll y outside the room
    static constexpr float HAND_DOWN_ABOVE = 16;       // above this the down hand shows
    static constexpr float HAND_UP_MARGIN = 5;         // at or below size - this the up hand shows
    static constexpr float CLICK_PIXELS = 5;           // a press that moved less is a tap
    static constexpr float START_LIMIT_LOW = 0;
    static constexpr float START_LIMIT_HIGH = 25;

    bool IsDragCamera = true;        // finger scrolling is allowed (ActiveScroll)
    bool IsOnGameplay = false;       // the room view is active (set by the screen navigator)
    bool IsDoneTusGamePlay = false;  // scroll hints finished; cleared whenever gameplay is shown
    float TouchTime = 0;             // seconds the current finger drag has lasted
    bool isTouch = false;            // latch of the hint-hand logic

    // Hooks into screens built elsewhere.
    static inline std::function<bool()> PopupShown;
    static inline SingleHandler<bool> SetActiveUp;
    static inline SingleHandler<bool> SetActiveDown;

    void Awake() override;
    void Update() override;

    // The camera on the same node (taken at creation), else the scene's main camera.
    engine::Camera* MainCamera() const;
    float OriginSize() const { return _originSizeCamera; }
    // {lowest, highest} camera y for finger scrolling and the fling.
    engine::Vec2 CameraLimit() const { return _cameraLimit; }
    // The lowest camera y of the room view: the floor at the bottom of what can be seen,
    // above the banner strip when one shows.
    float LowestY() const;
    bool IsTouching() const { return _isTouch; }
    bool IsFlinging() const { return static_cast<bool>(_fling); }

    void ActiveScroll(bool isActive);
    // Program moves (screen transitions); each stops a running fling.
    void SetPosCamera(engine::Vec3 pos);
    void MoveCamera(engine::Vec3 pos);
    // Tweens the orthographic size to `size` over 1 s, replacing a running size tween.
    void SetOrthographicSize(float size);
    // {lowest, highest}; the camera goes to the lowest at x = 0.
    void UpdateCameraLimit(engine::Vec2 limit);
    // {lowest, highest}; the camera stays where it is.
    void SetCameraLimit(engine::Vec2 limit);
    // The pointer is still within a few pixels of where it went down: a tap, not a scroll.
    bool Clickable() const;
    void UpdateButtonDownUpInGameplay();
    // Camera sizes add 1 on tablets (GameManagerData::IsTablet).
    static float TabletSize(float size);

    template <class B> static void Describe(B& c) {
        c.Field("IsOnGameplay", &CameraController::IsOnGameplay)
            .Field("_originSizeCamera", &CameraController::_originSizeCamera)
            .Field("IsDragCamera", &CameraController::IsDragCamera)
            .Field("IsDoneTusGamePlay", &CameraController::IsDoneTusGamePlay)
            .Field("_mainCamera", &CameraController::_mainCamera)
            .Field("_cameraLimit", &CameraController::_cameraLimit);
    }

private:
    engine::Camera* LimitCamera() const;
    float Size() const;
    engine::Vec3 CameraPosition() const;
    void SetCameraY(float y);
    void StopFling();
    void StartFling(engine::Vec2 releasePoint);
    engine::Routine Fling(float velocity);
    void EdgeScroll(engine::Vec2 pointer);
    void KeepFloorAboveBanner();

    float _originSizeCamera = ORIGIN_SIZE_CAMERA;
    engine::Ref<engine::Camera> _mainCamera;  // whose size limits scrolling (the same camera)
    engine::Ref<engine::Camera> _ownCamera;   // taken at creation
    engine::Vec2 _cameraLimit{START_LIMIT_LOW, START_LIMIT_HIGH};
    float _floorY = 0;          // LowestY() as last followed; a view at it rests on the floor
    bool _floorKnown = false;   // _floorY was taken in this room view
    engine::Vec2 _startPoint;
    engine::Vec3 _camOrigin;
    bool _isTouch = false;
    engine::Vec3 _dragOrigin, _difference, _pos;  // scratch of the edge scroll
    engine::RoutineHandle _fling;
};
