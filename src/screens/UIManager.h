#pragma once
#include <string>


#include "core/IUIManager.h"
#include "core/Singleton.h"
#include "engine/content/TemplateRef.h"
#include "sdk/IAdScreens.h"

namespace engine {
template <class T> class ClassBuilder;
class AlphaGroup;
class Canvas;
class Node;
class SpriteRenderer;
}  // namespace engine
class Scene;
class Popup;
class SelectRoomData;

// The single owner of the game scene's interface canvas: makes every screen and popup
// from its template on demand, puts it on top and shows it, wires the way between the
// loading screen, castle selection, the room, dress-up and draw-dress, and offers the
// interface's small services (toasts, the tap sparkle, the pre-interstitial splash, the
// room camera fit, the canvas order). Screens are destroyed when hidden and made anew;
// popups are made once and reused. Installed as the IUIManager while it lives.
class UIManager : public Singleton<UIManager>, public IUIManager, public PellimarSDK::IAdScreens {
public:
    static constexpr const char* LOADING = "Scenes/Loading";
    static constexpr const char* SELECT_ROOM = "Scenes/SelectRoom";
    static constexpr const char* GAME_PLAY = "Scenes/GamePlay";
    static constexpr const char* DRESS_UP = "Scenes/DressUp";
    static constexpr const char* DRAW_DRESS = "Scenes/DrawDress";
    static constexpr const char* RATING = "Popups/Rating";
    static constexpr const char* DAILY_REWARD = "Popups/DailyRewardPopup";
    static constexpr const char* SETTING = "Popups/Setting";
    static constexpr const char* NEXT_CASTLE = "Popups/NextCastlePopup";
    static constexpr const char* UNLOCK_ITEM = "Popups/UnlockItemView";
    static constexpr const char* PARENTAL_GATE = "Popups/ParentalGate";
    static constexpr int LAYER_TOP = 800;
    static constexpr int LAYER_NORMAL = 600;
    static constexpr double TOAST_BLOCK_SECONDS = 0.6;
    static constexpr float BLINK_SCALE = 5;
    static constexpr float TAP_SPARKLE_SECONDS = 1;
    static constexpr float TAP_SPARKLE_Z = -5;
    static constexpr int CROWDED_TAP = 3;       // colliders under a tap from which no sparkle shows
    static constexpr int OVER_UI_ELEMENTS = 10;  // more interface elements than this = over the UI
    static constexpr float SPLASH_START_SECONDS = 0.5f;
    static constexpr float SPLASH_MAX_SECONDS = 3;  // a remote "inter_delay_time" beyond this is clamped
    static constexpr const char* INTER_DELAY_TIME = "inter_delay_time";
    static constexpr const char* ENABLE_REWARD_DIALOG = "enable_reward_dialog";
    // Shown when a screen's template is not part of the game (yet).
    static constexpr const char* UNAVAILABLE_SCREEN = "Coming soon!";
    static constexpr const char* DRESS_UP_LEARN = "Dress_up_learn";

    // The current screens (empty when not shown) and popups (made once, reused).
    engine::Ref<Scene> _loading, _selectRoom, _gamePlay, _dressUp, _drawDress;
    engine::Ref<Popup> _rating, _dailyReward, _setting, _nextCastle, _unlockItemView, _parentalGate;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // IUIManager.
    void ShowLoading(Callback callback) override;
    void ShowSelectLevel(bool isShowDaily) override;
    void ShowGamePlay() override;
    void BackToGamePlay() override;
    void BackToSelectRoom() override;
    void ShowDressUp(int id) override;
    void ShowDrawDress() override;
    void ShowUIDrawDress() override;
    void ShowRating() override;
    void ShowDailyReward() override;
    void ShowSettingPopup() override;
    void ShowNextCastle() override;
    void ShowUnlockItem(Result callback) override;
    bool IsShowPopup() const override { return _isShowPopup; }
    void SetShowPopup(bool isShow) override { _isShowPopup = isShow; }
    void ShowToast(const std::string& message) override;
    void ShowBlinkEffect(engine::Node* parent) override;
    void DelayShowSplash(Callback callback) override;
    void ActiveSplash(bool isActive) override;
    void SetUpLayerUI(int layer) override;
    float SizeCamera() const override { return _sizeCamera; }
    // The ad layer's countdown panel before an interstitial; this game has none yet, so the
    // interstitial follows at once.
    void ShowAdsBreak(std::function<void()> onDone) override;
    // The countdown before an interstitial: the ad layer's panel (AdScreensHost, on its own
    // canvas over the game); without it the interstitial goes at once.
    bool IsAdsBreakShowing() const override;
    void StopAdsBreak() override;

    // Started straight in a castle (--castle N): at its start the navigator opens that room
    // behind the loading screen instead of castle selection.
    void OpenCastleAtStart(int index) { _startCastle = index; }
    // A grown-up check before anything that leaves the app; `onPassed` runs only when it is passed.
    void ShowParentalGate(Callback onPassed);
    void SetSizeCamera();
    void ActiveFakeBanner(bool isActive);
    void ShowFakeBannerWithTheBanner();
    virtual bool IsOverUI() const;
    void DestroyDataSelectRoom();
    SelectRoomData* SelectRoomMap() const;
    // Splash seconds from the remote "inter_delay_time" (tenths), clamped to [0, SPLASH_MAX_SECONDS].
    static float SplashSeconds();

    // The in-game loading screen is up (for the dump).
    bool IsLoadingShown() const;

    static void Describe(engine::ClassBuilder<UIManager>& c);

private:
    // Makes the screen (or reuses the live one) under its parent, reset and inactive.
    Scene* MakeScreen(engine::Ref<Scene>& slot, const char* path, engine::Node* parent);
    Popup* MakePopup(engine::Ref<Popup>& slot, const char* path);
    void OpenPopup(engine::Ref<Popup>& slot, const char* path);
    void PutOnTop(engine::Node& node);
    void TapSparkle();
    void OnBackKey();
    void InstallHooks();
    void ClearHooks();
    engine::Canvas* OwnCanvas() const;

    engine::Ref<engine::Node> _sceneParent;
    engine::Ref<engine::Node> _popupParent;
    engine::Ref<engine::Node> _overlay;
    engine::TemplateRef _blinkEff;
    engine::TemplateRef _blinkEmpty;
    engine::TemplateRef _selectRoomData;
    engine::Ref<engine::Node> _fakeBanner;
    // The placeholder bar was asked for; it shows only while a banner holds the bottom strip
    // (BannerSpace), so with no banner the room has the whole screen.
    bool _fakeBannerWanted = false;
    engine::Ref<engine::SpriteRenderer> _bg;  // reference background whose width the room camera fits
    engine::Ref<engine::AlphaGroup> _canvasGroup;  // the pre-interstitial splash
    engine::Ref<SelectRoomData> _selectRoomDataPref;  // the live castle map
    int _startCastle = -1;     // the castle to open at the start instead of the map; -1 = the map
    float _sizeCamera = 6;
    float _interDelayTime = SPLASH_START_SECONDS;
    bool _isShowPopup = false;
};
