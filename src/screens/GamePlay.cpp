/*
 * Handles the buttons of the room screen and the ways out of it: back to the room selection, to
 * dress-up and to draw-dress. A way out raises isClickBack against a second tap, may request an
 * interstitial, and does the actual switch in a callback given to ShowLoading. StayHere undoes the
 * lock when a switch is called off. SetData hooks the screen up to requests raised by GamesManager
 * and CameraController, and OnDestroy unhooks it. The emotion bar works alongside, hiding an icon
 * while it is carried and showing it again through EndState.
 */
#include "screens/GamePlay.h"

#include <string>

#include "core/IUIManager.h"
#include "core/UserData.h"
#include "engine/content/Registry.h"
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "room/Item.h"
#include "screens/AdRequests.h"
#include "screens/UIManager.h"
#include "sdk/SDKManager.h"
#include "ui/AudioManager.h"

namespace tw = engine::tween;
using PellimarSDK::SDKManager;

namespace {
void Click() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
}
void SetCamera(engine::Vec3 pos) {
    if (CameraController* cam = CameraController::IfExists()) cam->SetPosCamera(pos);
}
void Scroll(bool on) {
    if (CameraController* cam = CameraController::IfExists()) cam->ActiveScroll(on);
}
// Lowers the shared loading flag; the loading callbacks of all three ways out call it.
void EndLoading() {
    if (GamesManager* games = GamesManager::IfExists()) games->IsLoading = false;
}
}  // namespace

void GamePlay::Describe(engine::ClassBuilder<GamePlay>& c) {
    c.Base<Scene>()
        .Field("_barEmoj", &GamePlay::_barEmoj)
        .Field("_spriteX", &GamePlay::_spriteX)
        .Field("_spriteEmoJ", &GamePlay::_spriteEmoJ)
        .Field("_image", &GamePlay::_image)
        .Field("_handUp", &GamePlay::_handUp)
        .Field("_handDown", &GamePlay::_handDown)
        .Field("_isOpenBar", &GamePlay::_isOpenBar)
        .Method("OnClickBack", &GamePlay::OnClickBack)
        .Method("OnClickDressUp", &GamePlay::OnClickDressUp)
        .Method("OnClickDrawDress", &GamePlay::OnClickDrawDress)
        .Method("OnClickDailyReward", &GamePlay::OnClickDailyReward)
        .Method("OnCLickNextCastle", &GamePlay::OnCLickNextCastle)
        .Method("OnClickSetting", &GamePlay::OnClickSetting)
        .Method("OnClickEmotion", &GamePlay::OnClickEmotion)
        .Method("OnClickSaveData", &GamePlay::OnClickSaveData)
        .Method("OnPressEmotion", &GamePlay::OnPressEmotion);
}

void GamePlay::SetData() {
    // These handlers hold a plain this, so they must not outlive the screen. _ownsHandlers records
    // that OnDestroy has them to clear; a screen that never ran SetData leaves another's handlers
    // alone.
    GamesManager::DrawDress.Set([this] { OnClickDrawDress(); });
    GamesManager::DressUpSelectedDoll.Set([this](int id) { OnClickDressUpDoll(id); });
    GamesManager::DressUp.Set([this] { OnClickDressUp(); });
    GamesManager::DisableHand.Set([this] { DisActiveHand(); });
    GamesManager::ActiveButton.Set([this] { EndState(); });
    CameraController::SetActiveUp.Set([this](bool on) { SetActiveUp(on); });
    CameraController::SetActiveDown.Set([this](bool on) { SetActiveDown(on); });
    _ownsHandlers = true;
}

void GamePlay::OnDestroy() {
    // The games manager must never call into a screen that is gone.
    if (_ownsHandlers) {
        GamesManager::DrawDress.Clear();
        GamesManager::DressUpSelectedDoll.Clear();
        GamesManager::DressUp.Clear();
        GamesManager::DisableHand.Clear();
        GamesManager::ActiveButton.Clear();
        CameraController::SetActiveUp.Clear();
        CameraController::SetActiveDown.Clear();
    }
    Scene::OnDestroy();
}

// Wraps a step that runs after loading. It holds a Ref instead of this, and when the screen is
// gone by then the whole step is skipped.
std::function<void()> GamePlay::Guarded(std::function<void(GamePlay&)> step) {
    return [self = engine::Ref<GamePlay>(this), step = std::move(step)] {
        if (GamePlay* screen = self.Get()) step(*screen);
    };
}

// A tap counts only while clicks are allowed and no popup is open; without a UI manager the popup
// test is passed over.
bool GamePlay::CanAct() const {
    IUIManager* ui = IUIManager::Current();
    return IsAllowClick() && !(ui && ui->IsShowPopup());
}

void GamePlay::Leave() {
    _isAllowClick = true;
    NormalHide(nullptr);
}

// Ends a switch that cannot go ahead: the buttons work again and the room is no longer marked as
// dressing up. The toast is for a screen that does not exist; other reasons stay silent.
void GamePlay::StayHere(bool showToast) {
    isClickBack = false;
    if (GamesManager* games = GamesManager::IfExists()) games->IsDressUp = false;
    if (showToast)
        if (IUIManager* ui = IUIManager::Current()) ui->ShowToast(UIManager::UNAVAILABLE_SCREEN);
}

// ---------------------------------------------------------------- back

void GamePlay::OnClickBack() {
    if (isClickBack || !CanAct()) return;
    // Raised before the ad and the save, so a further tap during either is ignored. The loading
    // callback lowers it once the switch is done.
    isClickBack = true;
    AdRequests::ShowInterstitials();
    Click();
    GamesManager* games = GamesManager::IfExists();
    // Saved before ResetRoomParent, while the room is still as the player left it.
    if (games) games->SaveDataRoom();
    IUIManager* ui = IUIManager::Current();
    if (ui) ui->ShowSelectLevel(true);
    if (games) games->ResetRoomParent();
    if (!ui) return;
    ui->ShowLoading(Guarded([](GamePlay& self) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(Configs::MUSIC_TYPE::HOME_DRESS_UP);
        EndLoading();
        self.isClickBack = false;
        self.Leave();
    }));
}

// ---------------------------------------------------------------- dress-up

void GamePlay::OnClickDressUpDoll(int id) {
    // Only the lock is tested, not CanAct: this arrives as a request through GamesManager, not as
    // a tap on this screen's own button.
    if (isClickBack) return;
    if (UserData::FirebaseLogDressUp() <= LOG_LIMIT)
        SDKManager::AddTrackingEvent("Dress_up_start_" + std::to_string(UserData::FirebaseLogDressUp()));
    // The very first visit to dress-up goes without an interstitial.
    if (UserData::FirstTimeDressUp() != 0) AdRequests::ShowInterstitials();
    DressUpId(id);
}

void GamePlay::DressUpId(int id) {
    isClickBack = true;
    // Tested before IsDressUp is raised or the room saved, so a refusal has only the lock to
    // release.
    if (!engine::Resources::Exists(UIManager::DRESS_UP)) {
        StayHere(true);
        return;
    }
    GamesManager* games = GamesManager::IfExists();
    if (games) {
        games->IsDressUp = true;
        games->SaveDataRoom();
    }
    IUIManager* ui = IUIManager::Current();
    // IsDressUp is already up here, and StayHere takes it down again.
    if (!ui) return StayHere(false);
    // The id is captured by value because the callback can run after this method has returned.
    ui->ShowLoading(Guarded([id](GamePlay& self) {
        EndLoading();
        SetCamera({0, 0, -10});
        if (IUIManager* u = IUIManager::Current()) u->ShowDressUp(id);
        self.Leave();
        Scroll(false);
        // Written only once dress-up is really being shown, so a refused attempt by this path
        // still counts as no visit.
        UserData::SetFirstTimeDressUp(1);
    }));
}

void GamePlay::OnClickDressUp() {
    if (isClickBack || !CanAct()) return;
    if (UserData::FirebaseLogDressUp() <= LOG_LIMIT)
        SDKManager::AddTrackingEvent("Dress_up_start_" + std::to_string(UserData::FirebaseLogDressUp()));
    if (UserData::FirstTimeDressUp() != 0) {
        AdRequests::ShowInterstitials();
        DressUp();
    } else {
        DressUp();
        UserData::SetFirstTimeDressUp(1);
    }
}

void GamePlay::DressUp() {
    isClickBack = true;
    Click();
    if (!engine::Resources::Exists(UIManager::DRESS_UP)) return StayHere(true);
    GamesManager* games = GamesManager::IfExists();
    // Dress-up works on the room's dolls: a room without any stays as it is.
    CheckErrorListDoll();
    // CheckErrorListDoll has just had its chance to refill the list, so empty now means that the
    // room has no doll.
    if (!games || games->ListDolls.empty()) return StayHere(false);
    games->IsDressUp = true;
    IUIManager* ui = IUIManager::Current();
    if (!ui) return StayHere(false);
    ui->ShowLoading(Guarded([](GamePlay& self) {
        EndLoading();
        IUIManager* u = IUIManager::Current();
        // This way in names no doll, so -1 is passed where DressUpId passes the chosen id.
        if (u) u->ShowDressUp(-1);
        self.Leave();
        if (engine::Camera* camera = engine::Camera::Main())
            camera->OrthographicSize = (u ? u->SizeCamera() : GamesManager::ORIGIN_SIZE_CAMERA) + 1;
        SetCamera({0, DRESS_UP_CAMERA_Y, -10});
        Scroll(false);
    }));
}

// ---------------------------------------------------------------- draw-dress

void GamePlay::OnClickDrawDress() {
    if (isClickBack) return;
    // Taken here and not in DrawDress, whose early returns give it back through StayHere.
    isClickBack = true;
    if (UserData::FirstTimeDraw() != 0) {
        AdRequests::ShowInterstitials();
        DrawDress();
    } else {
        DrawDress();
        UserData::SetFirstTimeDraw(1);
    }
}

void GamePlay::DrawDress() {
    if (UserData::FirebaseLogDraw() <= LOG_LIMIT)
        SDKManager::AddTrackingEvent("Draw_start_" + std::to_string(UserData::FirebaseLogDraw()));
    // The event carries the count before this step: at 3 it sends Draw_start_3 and stores 4.
    // Counting goes on beyond LOG_LIMIT, where only the sending stops, and includes attempts that
    // are refused below.
    UserData::SetFirebaseLogDraw(UserData::FirebaseLogDraw() + 1);
    Click();
    GamesManager* games = GamesManager::IfExists();
    // The room is not left while an item is being dragged.
    if (games && games->IsDragItem) return StayHere(false);
    if (!engine::Resources::Exists(UIManager::DRAW_DRESS)) return StayHere(true);
    if (games) games->SaveDataRoom();
    IUIManager* ui = IUIManager::Current();
    if (!ui) return StayHere(false);
    ui->ShowLoading(Guarded([](GamePlay& self) {
        EndLoading();
        if (CameraController* cam = CameraController::IfExists()) {
            // The jump to DRAW_CAMERA_Y has to come first, as the tween starts from where the
            // camera is and slides it to y = 0.
            cam->SetPosCamera({0, DRAW_CAMERA_Y, -10});
            tw::DOMoveY(cam->NodePtr(), 0, DRAW_CAMERA_SECONDS).SetEase(tw::Ease::Linear);
        }
        if (IUIManager* u = IUIManager::Current()) u->ShowUIDrawDress();
        self.Leave();
    }));
}

// ---------------------------------------------------------------- the other buttons

void GamePlay::OnClickDailyReward() {
    // The lock is not used here: this screen stays in place, and CanAct refuses further taps while
    // the popup is open.
    if (!CanAct()) return;
    Click();
    if (IUIManager* ui = IUIManager::Current()) ui->ShowDailyReward();
}

void GamePlay::OnCLickNextCastle() {
    if (!CanAct() || isClickBack) return;
    if (IUIManager* ui = IUIManager::Current()) ui->ShowNextCastle();
}

void GamePlay::OnClickSetting() {
    if (!CanAct()) return;
    Click();
    if (IUIManager* ui = IUIManager::Current()) ui->ShowSettingPopup();
}

void GamePlay::OnClickSaveData() {
    if (GamesManager* games = GamesManager::IfExists()) games->SaveDataRoom();
}

void GamePlay::OnClickEmotion() {
    if (!CanAct()) return;
    Click();
    // The picture shows what the next tap does. With isActive false the bar is about to open, so
    // the X appears, and then isActive turns true.
    if (engine::Image* image = _image.Get()) image->SetSprite(isActive ? _spriteEmoJ : _spriteX);
    isActive = !isActive;
    GamesManager::ActiveButton.Set([this] { EndState(); });
    engine::Node* bar = _barEmoj.Get();
    if (!bar) return;
    // Unlike isActive, which flips on the tap, _isOpenBar changes only when a tween completes, so
    // it tells where the bar last came to rest.
    if (_isOpenBar) {
        // Closing takes two steps: the bar first goes to BAR_STRETCH, then shrinks to nothing.
        tw::NewSequence()
            .SetTarget(this)
            .SetUpdate(true)
            .Append(tw::DOScaleY(bar, BAR_STRETCH, BAR_STRETCH_SECONDS).SetId("Close"))
            .Append(tw::DOScaleY(bar, 0, BAR_SECONDS))
            .OnComplete([this] { _isOpenBar = false; });
    } else {
        tw::KillById("Close");
        tw::DOScaleY(bar, 1, BAR_SECONDS).SetId("Open").SetUpdate(true).OnComplete([this] { _isOpenBar = true; });
    }
}

void GamePlay::OnPressEmotion(int id) {
    if (!CanAct()) return;
    GamesManager* games = GamesManager::IfExists();
    // One icon at a time: while one is being dragged, another press is ignored.
    if (!games || games->IsDragIcon) return;
    games->SetDataIcon(id);
    // The picked icon leaves the bar until it is dropped (EndState brings it back).
    if (engine::Node* bar = _barEmoj.Get())
        if (engine::Node* icon = bar->Find("Icon" + std::to_string(id))) icon->SetActive(false);
}

void GamePlay::EndState() {
    engine::Node* bar = _barEmoj.Get();
    if (!bar) return;
    // Shows every child without asking which icon was taken, so it can be called at any time, even
    // with none out.
    for (auto& child : bar->Children()) child->SetActive(true);
}

void GamePlay::CheckErrorListDoll() {
    GamesManager* games = GamesManager::IfExists();
    // Fills the list only when it is empty, so no doll can be entered twice.
    if (!games || !games->ListDolls.empty()) return;
    for (auto& ref : games->ListItem)
        if (Item* item = ref.Get(); item && item->Type == Configs::ITEM_DATA_TYPE::DOLL) games->ListDolls.push_back(item);
}

void GamePlay::SetActiveUp(bool on) {
    if (engine::Node* hand = _handUp.Get()) hand->SetActive(on);
}

void GamePlay::SetActiveDown(bool on) {
    if (engine::Node* hand = _handDown.Get()) hand->SetActive(on);
}

// Hides the upper hand only; _handDown keeps its state.
void GamePlay::DisActiveHand() { SetActiveUp(false); }
