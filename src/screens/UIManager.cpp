/*
 * Builds screens and popups from templates, orders them on one canvas and moves the game between
 * loading, the castle map, the room and the dress screens. Screens go through MakeScreen and
 * popups through MakePopup, each into its own reference slot, and are then put on top and shown.
 * Other parts reach it through IUIManager, the ad layer's screen interface and the static hooks
 * set in Awake. _isShowPopup, read by the camera through a hook, and _sizeCamera, the last room
 * fit, are the state these paths share. Update polls the back key, the tap sparkle and the
 * placeholder banner.
 */
#include "screens/UIManager.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "core/GameManagerData.h"
#include "core/Scene.h"
#include "core/UserData.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Registry.h"
#include "engine/content/Resources.h"
#include "engine/input/EventSystem.h"
#include "engine/input/KeyInput.h"
#include "engine/input/PointerInput.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/World.h"
#include "engine/store/Settings.h"
#include "engine/time/DelayedCalls.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "props/PropUnlock.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "room/Room.h"
#include "screens/Loading.h"
#include "screens/NextCastlePopup.h"
#include "screens/ParentalGate.h"
#include "screens/PopupMaker.h"
#include "screens/AdRequests.h"
#include "screens/SelectRoomData.h"
#include "screens/UnlockItemView.h"
#include "sdk/AdStack.h"
#include "sdk/PL_Data.h"
#include "sdk/SDKManager.h"
#include "sdk/AdScreensHost.h"
#include "ui/AudioManager.h"
#include "ui/BannerSpace.h"
#include "ui/Popup.h"
#include "ui/ToastService.h"

namespace tw = engine::tween;

namespace {
GamesManager* Games() { return GamesManager::IfExists(); }
CameraController* Cam() { return CameraController::IfExists(); }
}  // namespace

void UIManager::Describe(engine::ClassBuilder<UIManager>& c) {
    c.Field("_sceneParent", &UIManager::_sceneParent)
        .Field("_popupParent", &UIManager::_popupParent)
        .Field("_overlay", &UIManager::_overlay)
        .Field("_blinkEff", &UIManager::_blinkEff)
        .Field("_blinkEmpty", &UIManager::_blinkEmpty)
        .Field("_selectRoomData", &UIManager::_selectRoomData)
        .Field("_fakeBanner", &UIManager::_fakeBanner)
        .Field("_bg", &UIManager::_bg)
        .Field("_canvasGroup", &UIManager::_canvasGroup)
        .Method("ShowRating", &UIManager::ShowRating)
        .Method("ShowDailyReward", &UIManager::ShowDailyReward)
        .Method("ShowSettingPopup", &UIManager::ShowSettingPopup)
        .Method("ShowNextCastle", &UIManager::ShowNextCastle);
}

// ---------------------------------------------------------------- life

void UIManager::Awake() {
    Singleton<UIManager>::Awake();
    // A second instance stops here, so it never takes over the interface, the ad screens or the
    // hooks from the first.
    if (Instance() != this) return;
    IUIManager::Install(this);
    PellimarSDK::AdStack::SetScreens(this);
    InstallHooks();
    if (ToastService* toasts = ToastService::Instance()) toasts->SetOverlay(_overlay.Get());
}

void UIManager::OnDestroy() {
    // The hooks are static and shared, so only the current instance may clear them; a duplicate
    // being destroyed would otherwise cut off the live one.
    if (Exists() && Instance() == this) ClearHooks();
    IUIManager::Uninstall(this);
    PellimarSDK::AdStack::Uninstall<PellimarSDK::IAdScreens>(this);
    Singleton<UIManager>::OnDestroy();
}

// These lambdas capture nothing and look the manager up at each call, so a hook that outlives this
// object finds no manager instead of a dangling pointer.
void UIManager::InstallHooks() {
    GamesManager::ShowNextCastle.Set([] {
        if (IUIManager* ui = IUIManager::Current()) ui->ShowNextCastle();
    });
    GamesManager::DestroyDataSelectRoom.Set([] {
        if (UIManager* ui = IfExists()) ui->DestroyDataSelectRoom();
    });
    CameraController::PopupShown = [] {
        IUIManager* ui = IUIManager::Current();
        return ui && ui->IsShowPopup();
    };
    // Locked props ask for their ad through the unlock offer or straight from the ad layer.
    PropUnlock::ShowUnlockItem.Set([](PropUnlock::Done done) {
        // With no interface to ask, the prop is answered with false, so its request does not stay
        // open.
        if (IUIManager* ui = IUIManager::Current()) ui->ShowUnlockItem(std::move(done));
        else if (done) done(false);
    });
    PropUnlock::ShowRewarded.Set([](PropUnlock::Done done) { AdRequests::ShowRewarded(std::move(done)); });
}

void UIManager::ClearHooks() {
    GamesManager::ShowNextCastle.Clear();
    GamesManager::DestroyDataSelectRoom.Clear();
    CameraController::PopupShown = nullptr;
    PropUnlock::ShowUnlockItem.Clear();
    PropUnlock::ShowRewarded.Clear();
}

void UIManager::Start() {
    // Castle 0 is a valid start, which is why the test is >= 0 and -1 stands for the map. The
    // loading screen is asked for before the room's data, and the game screen opens only in the
    // follow-up. Music numbers begin one higher than castles: castle 0 plays 1, castle 2 plays 3.
    if (_startCastle >= 0) {
        const int castle = _startCastle;
        ShowLoading([this, castle] {
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(castle + 1);
            ShowGamePlay();
        });
        if (GamesManager* games = Games()) games->LoadDataRoom(castle);
    } else {
        ShowLoading([this] { ShowSelectLevel(true); });
    }
    if (!GameManagerData::ShowCollapAd()) ActiveFakeBanner(true);
}

void UIManager::Update() {
    if (engine::KeyInput::WasPressed(engine::KeyInput::Key::Back)) OnBackKey();
    TapSparkle();
    ShowFakeBannerWithTheBanner();
}

// ---------------------------------------------------------------- making screens and popups

void UIManager::PutOnTop(engine::Node& node) { PopupMaker::PutOnTop(node); }

// Returns the slot's screen as it stands when it is live; one that is hiding or about to be
// destroyed counts as gone, and a new one takes over the slot. A failure empties the slot and
// returns null, so callers must check.
Scene* UIManager::MakeScreen(engine::Ref<Scene>& slot, const char* path, engine::Node* parent) {
    if (Scene* live = slot.Get(); live && !live->IsDestroyPending() && !live->IsHiding()) return live;
    engine::Node* node = engine::Instantiate(std::string_view(path), parent ? parent : NodePtr());
    if (!node) {
        spdlog::error("UIManager: the screen {} cannot be made", path);
        slot = nullptr;
        return nullptr;
    }
    Scene* scene = node->GetComponent<Scene>();
    if (!scene) {
        spdlog::error("UIManager: the template {} has no screen component", path);
        // The node was already placed in the scene, so it is removed at once rather than left
        // behind with nothing to control it.
        engine::World::Get().DestroyImmediate(node);
        slot = nullptr;
        return nullptr;
    }
    node->SetLocalPosition({0, 0, 0});
    node->SetLocalRotation(0);
    scene->Reset();
    // A new screen starts inactive so that the caller can fill it and put it on top before showing
    // it.
    node->SetActive(false);
    slot = scene;
    return scene;
}

Popup* UIManager::MakePopup(engine::Ref<Popup>& slot, const char* path) {
    return PopupMaker::Make(slot, path, _popupParent.Get() ? _popupParent.Get() : NodePtr());
}

void UIManager::OpenPopup(engine::Ref<Popup>& slot, const char* path) {
    Popup* popup = MakePopup(slot, path);
    if (!popup) return;
    PutOnTop(popup->GetNode());
    // Raised only once the popup exists, so a failed template does not leave the camera believing
    // one is open. It comes before Open so that code run by Open already sees it. Nothing here
    // lowers it on closing; that comes through SetShowPopup.
    _isShowPopup = true;
    popup->Open();
}

// ---------------------------------------------------------------- screens

void UIManager::ShowLoading(Callback callback) {
    if (GamesManager* games = Games()) games->IsLoading = true;
    Scene* scene = MakeScreen(_loading, LOADING, _overlay.Get());
    if (GameManagerData* data = GameManagerData::IfExists())
        data->ShowAdMobBanner(PellimarSDK::BANNER_TYPE::NORMAL);
    // The cast gives null both when no screen was made and when the template holds another kind of
    // screen, so one branch covers both.
    auto* loading = dynamic_cast<Loading*>(scene);
    if (!loading) {
        // Without its screen the way on must not be lost: run the follow-up as it would.
        spdlog::warn("UIManager: no loading screen; going on without it");
        if (callback) engine::Invoke(this, Loading::FOLLOW_UP_SECONDS, std::move(callback), true);
        // IsLoading was raised at the top and is lowered after the same delay as the follow-up;
        // without this it would stay set, as no loading screen is there to finish.
        engine::Invoke(this, Loading::FOLLOW_UP_SECONDS, [] {
            if (GamesManager* games = Games()) games->IsLoading = false;
        }, true);
        return;
    }
    PutOnTop(loading->GetNode());
    loading->NormalShow();
    if (CameraController* cam = Cam()) cam->IsOnGameplay = false;
    SetUpLayerUI(LAYER_TOP);
    loading->SetUpLoading(std::move(callback));
}

void UIManager::ShowSelectLevel(bool isShowDaily) {
    if (Scene* scene = MakeScreen(_selectRoom, SELECT_ROOM, _sceneParent.Get())) {
        PutOnTop(scene->GetNode());
        scene->NormalShow();
    }
    // The map is a world object apart from the screen, so it is made only when none is held and is
    // reused on later visits until DestroyDataSelectRoom lets it go.
    if (!_selectRoomDataPref) {
        if (auto blueprint = _selectRoomData.Get()) {
            engine::Node* node = engine::Instantiate(*blueprint, nullptr);
            _selectRoomDataPref = node ? node->GetComponent<SelectRoomData>() : nullptr;
        }
        if (!_selectRoomDataPref) spdlog::error("UIManager: the castle map {} cannot be made", _selectRoomData.Path());
    }
    if (CameraController* cam = Cam()) cam->ActiveScroll(true);
    if (isShowDaily)
        if (SelectRoomData* map = _selectRoomDataPref.Get()) map->CheckShowDailyReward();
}

// The screen is made active before SetData, and the camera is fitted after it is shown. Used both
// on first entry and by BackToGamePlay, which also switches the current room back on.
void UIManager::ShowGamePlay() {
    Scene* scene = MakeScreen(_gamePlay, GAME_PLAY, _sceneParent.Get());
    if (!scene) return;
    scene->GetNode().SetActive(true);
    scene->SetData();
    PutOnTop(scene->GetNode());
    scene->NormalShow();
    SetSizeCamera();
    if (CameraController* cam = Cam()) {
        cam->IsDoneTusGamePlay = false;
        cam->IsOnGameplay = true;
    }
}

void UIManager::BackToGamePlay() {
    ShowGamePlay();
    if (GamesManager* games = Games()) games->ActiveCurrentRoom(true);
}

// Despite the name it does not stop at the map: the room is saved, the map is shown without the
// daily reward, the room parent is reset, and the next castle is entered straight away. Saving
// comes first, while the room has not yet been reset.
void UIManager::BackToSelectRoom() {
    GamesManager* games = Games();
    if (games) games->SaveDataRoom();
    ShowSelectLevel(false);
    if (games) games->ResetRoomParent();
    if (SelectRoomData* map = _selectRoomDataPref.Get()) {
        // The next-castle popup raised this flag through OpenPopup; it is lowered before the next
        // castle is entered.
        _isShowPopup = false;
        map->EnterCastle(NextCastlePopup::NextIndexRoom());
    }
}

void UIManager::ShowDressUp(int id) {
    // The template is looked for first, so a game without this screen shows a toast instead of
    // logging a failed build. This happens before the room is hidden, so the player is not left
    // with an empty view.
    Scene* scene = engine::Resources::Exists(DRESS_UP) ? MakeScreen(_dressUp, DRESS_UP, _sceneParent.Get()) : nullptr;
    if (!scene) {
        ShowToast(UNAVAILABLE_SCREEN);
        return;
    }
    if (GamesManager* games = Games())
        if (Room* room = games->CurrentRoom.Get()) room->GetNode().SetActive(false);
    PutOnTop(scene->GetNode());
    scene->NormalShow();
    // An id of -1 means no particular subject, so the screen fills itself with its default data
    // and the first-time check is skipped.
    if (id == -1) {
        scene->SetData();
        return;
    }
    // The tracking event goes out only while the stored flag is 0; setting it to 1 makes this a
    // one-time step.
    if (UserData::FirstTimeDressUp() == 0) {
        PellimarSDK::SDKManager::AddTrackingEvent(DRESS_UP_LEARN);
        scene->SetDataFor(id);
        UserData::SetFirstTimeDressUp(1);
    } else {
        scene->SetDataFor(id);
    }
}

void UIManager::ShowDrawDress() {
    Scene* scene =
        engine::Resources::Exists(DRAW_DRESS) ? MakeScreen(_drawDress, DRAW_DRESS, _sceneParent.Get()) : nullptr;
    if (!scene) {
        ShowToast(UNAVAILABLE_SCREEN);
        return;
    }
    scene->SetData();
    PutOnTop(scene->GetNode());
    scene->NormalShow();
    // One unit closer than the room fit: a fit of 6 passes 5 to TabletSize. _sizeCamera itself is
    // left alone, so the fit SizeCamera reports does not shrink with each visit.
    if (engine::Camera* camera = engine::Camera::Main())
        camera->OrthographicSize = CameraController::TabletSize(_sizeCamera - 1);
}

void UIManager::ShowUIDrawDress() {
    // The data is loaded first because ShowDrawDress calls SetData on the screen right away.
    if (GamesManager* games = Games()) games->LoadDataDrawDress();
    ShowDrawDress();
}

// ---------------------------------------------------------------- popups

void UIManager::ShowRating() { OpenPopup(_rating, RATING); }

void UIManager::ShowDailyReward() { OpenPopup(_dailyReward, DAILY_REWARD); }

void UIManager::ShowSettingPopup() {
    // Raised before the popup opens so that item dragging is already stopped;
    // Setting::OnClickClose lowers it and returns the canvas to its normal order.
    if (GamesManager* games = Games()) games->IsOpenSettings = true;
    OpenPopup(_setting, SETTING);
    SetUpLayerUI(LAYER_TOP);
}

void UIManager::ShowNextCastle() { OpenPopup(_nextCastle, NEXT_CASTLE); }

// Offers the ad in a dialog, or goes straight to the ad when the remote switch is off or the
// dialog cannot be made. The callback is moved exactly once, on whichever path is taken; each
// early return keeps a later path from using the emptied one.
void UIManager::ShowUnlockItem(Result callback) {
    if (!PellimarSDK::PL_Data::GetBoolData(ENABLE_REWARD_DIALOG)) {
        AdRequests::ShowRewarded(std::move(callback));
        return;
    }
    auto* view = dynamic_cast<UnlockItemView*>(MakePopup(_unlockItemView, UNLOCK_ITEM));
    if (!view) {
        AdRequests::ShowRewarded(std::move(callback));
        return;
    }
    PutOnTop(view->GetNode());
    _isShowPopup = true;
    view->SetInfo(std::move(callback));
    SetUpLayerUI(LAYER_TOP);
}

void UIManager::ShowParentalGate(Callback onPassed) {
    auto* gate = dynamic_cast<ParentalGate*>(MakePopup(_parentalGate, PARENTAL_GATE));
    if (!gate) {
        // Without the gate nothing may leave the app.
        spdlog::warn("UIManager: no parental gate; the way out stays closed");
        // onPassed is dropped without being called, since a missing gate counts as not passed.
        return;
    }
    PutOnTop(gate->GetNode());
    _isShowPopup = true;
    gate->SetInfo(std::move(onPassed));
}

// ---------------------------------------------------------------- services

namespace {
PellimarSDK::AdScreensHost* AdsBreakHost() {
    engine::World* world = engine::World::Current();
    return world ? world->FindObjectOfType<PellimarSDK::AdScreensHost>() : nullptr;
}
}  // namespace

// The panel takes over onDone when there is one. Without it onDone runs at once, inside this call,
// because the interstitial waits on it.
void UIManager::ShowAdsBreak(std::function<void()> onDone) {
    if (PellimarSDK::AdScreensHost* host = AdsBreakHost()) return host->ShowAdsBreak(std::move(onDone));
    spdlog::warn("UIManager: no countdown panel; the interstitial goes without it");
    if (onDone) onDone();
}

bool UIManager::IsAdsBreakShowing() const {
    const PellimarSDK::AdScreensHost* host = AdsBreakHost();
    return host && host->IsAdsBreakShowing();
}

void UIManager::StopAdsBreak() {
    if (PellimarSDK::AdScreensHost* host = AdsBreakHost()) host->StopAdsBreak();
}

void UIManager::ShowToast(const std::string& message) {
    if (ToastService* toasts = ToastService::Instance()) toasts->ShowToast(message);
}

void UIManager::ShowBlinkEffect(engine::Node* parent) {
    // The effect is placed at its parent's origin, so without a parent there is nowhere to put it.
    if (!parent) return;
    auto blueprint = _blinkEff.Get();
    if (!blueprint) return;
    if (engine::Node* eff = engine::Instantiate(*blueprint, parent)) {
        eff->SetLocalPosition({0, 0, 0});
        eff->SetLocalScale({BLINK_SCALE, BLINK_SCALE, BLINK_SCALE});
    }
}

float UIManager::SplashSeconds() {
    // The remote value is in tenths of a second: 15 gives 1.5 seconds, 50 gives 5 and is cut to 3,
    // and zero or less gives 0, which means no splash.
    const int tenths = PellimarSDK::PL_Data::GetIntData(INTER_DELAY_TIME);
    const float seconds = static_cast<float>(tenths) / 10.0f;
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return std::min(seconds, SPLASH_MAX_SECONDS);
}

void UIManager::DelayShowSplash(Callback callback) {
    _interDelayTime = SplashSeconds();
    engine::AlphaGroup* splash = _canvasGroup.Get();
    // With no delay or no splash object the callback runs before this function returns, so callers
    // must not count on a pause.
    if (_interDelayTime <= 0 || !splash) {
        if (callback) callback();
        return;
    }
    splash->GetNode().SetActive(true);
    // Stops an earlier fade so that two do not drive the same alpha. The splash stays up once the
    // fade completes; ActiveSplash(false) takes it down.
    tw::Kill(splash);
    splash->SetAlpha(0);
    tw::DOFade(splash, 1, _interDelayTime).SetUpdate(true).OnComplete([callback] {
        if (callback) callback();
    });
}

void UIManager::ActiveSplash(bool isActive) {
    engine::AlphaGroup* splash = _canvasGroup.Get();
    if (!splash) return;
    if (!isActive) tw::Kill(splash);
    splash->GetNode().SetActive(isActive);
}

engine::Canvas* UIManager::OwnCanvas() const { return GetNode().GetComponentInParent<engine::Canvas>(); }

// Reorders the whole canvas this manager sits under, so screens and popups on it move together.
void UIManager::SetUpLayerUI(int layer) {
    if (engine::Canvas* canvas = OwnCanvas()) canvas->SetSortingOrder(layer);
}

void UIManager::SetSizeCamera() {
    engine::Camera* camera = engine::Camera::Main();
    engine::SpriteRenderer* bg = _bg.Get();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (!camera || !bg || width <= 0 || height <= 0) return;
    // The orthographic size is half the view's height, so half the background's width is scaled by
    // the screen's height over its width. A background 12 units wide on a 1080 by 1920 screen
    // gives 6 * 1920 / 1080, about 10.67, and the width fits exactly.
    const float half = bg->Bounds().Width() / 2;
    const float size = half * height / width;
    // On bad input the camera and _sizeCamera both keep their last values, so the two stay in
    // step.
    if (!std::isfinite(size) || size <= 0) return;
    camera->OrthographicSize = size;
    // On the floor, above the banner strip when one shows.
    CameraController* cam = Cam();
    // Without a camera controller, the view's bottom edge, y minus size, lands on
    // -ORIGIN_SIZE_CAMERA whatever the size, so a taller screen gains room only at the top.
    camera->GetNode().SetPosition({0, cam ? cam->LowestY() : size - GamesManager::ORIGIN_SIZE_CAMERA, -10});
    _sizeCamera = size;
}

// Records the wish only; whether the bar shows also depends on the banner strip, which Update
// checks again each frame.
void UIManager::ActiveFakeBanner(bool isActive) {
    _fakeBannerWanted = isActive;
    ShowFakeBannerWithTheBanner();
}

void UIManager::ShowFakeBannerWithTheBanner() {
    engine::Node* banner = _fakeBanner.Get();
    const bool show = _fakeBannerWanted && BannerSpace::BottomPixels() > 0;
    // Compared first because this runs every frame, so SetActive is called only on a real change.
    if (banner && banner->ActiveSelf() != show) banner->SetActive(show);
}

bool UIManager::IsOverUI() const {
    // The comparison is strict: 10 elements under the pointer still count as a tap on the world,
    // 11 as a tap on the interface.
    return engine::EventSystem::UiHitCountAt(engine::PointerInput::Position()) > OVER_UI_ELEMENTS;
}

SelectRoomData* UIManager::SelectRoomMap() const { return _selectRoomDataPref.Get(); }

void UIManager::DestroyDataSelectRoom() {
    if (SelectRoomData* map = _selectRoomDataPref.Get()) engine::World::Get().Destroy(map->NodePtr());
    // Emptied right away, so the next ShowSelectLevel builds a new map instead of picking up the
    // one being destroyed.
    _selectRoomDataPref = nullptr;
}

void UIManager::TapSparkle() {
    if (!engine::PointerInput::WentUp() || IsOverUI()) return;
    engine::Camera* camera = engine::Camera::Main();
    engine::Physics2D* physics = engine::Physics2D::Current();
    auto blueprint = _blinkEmpty.Get();
    if (!camera || !physics || !blueprint) return;
    const engine::Vec2 screen = engine::PointerInput::Position();
    const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const size_t hits = physics->OverlapPointAll({world.x, world.y}).size();
    GamesManager* games = Games();
    // Two colliders under the tap still give a sparkle, three or more do not, unless the game is
    // in dress-up, where the count is ignored.
    if (hits >= CROWDED_TAP && !(games && games->IsDressUp)) return;
    if (engine::Node* eff = engine::Instantiate(*blueprint, NodePtr())) {
        eff->SetPosition({world.x, world.y, TAP_SPARKLE_Z});
        // Nothing keeps a reference to the sparkle, so its removal is scheduled as soon as it is
        // made.
        engine::World::Get().DestroyAfter(eff, TAP_SPARKLE_SECONDS);
    }
}

// ---------------------------------------------------------------- the back key

void UIManager::OnBackKey() {
    // One step back: the top popup closes; else the screen on top goes back.
    if (Popup* popup = PopupMaker::TopShown(_popupParent.Get())) {
        // A popup that cannot be clicked yet still uses up the key, so the screen beneath it does
        // not go back by surprise.
        if (popup->CanClick()) popup->OnBackKey();
        return;
    }
    if (engine::Node* screens = _sceneParent.Get()) {
        // Goes from the last child to the first, as the last is drawn on top. The test reads i
        // before lowering it, so three children are visited as 2, 1, 0 and the unsigned index
        // never wraps inside the loop.
        for (size_t i = screens->ChildCount(); i-- > 0;) {
            engine::Node* child = screens->Child(i);
            Scene* scene = child && child->ActiveSelf() ? child->GetComponent<Scene>() : nullptr;
            // Inactive and hiding screens are passed over, and only the first one left gets the
            // key, so one press makes one step back.
            if (!scene || scene->IsHiding()) continue;
            scene->OnBackKey();
            return;
        }
    }
}

// ---------------------------------------------------------------- dump

bool UIManager::IsLoadingShown() const { return _loading && !_loading->IsDestroyPending(); }
