/*
 * Takes a castle from tap to loaded room. OnClickRoom filters the tap and, for the locked castle,
 * goes through the ad offer; ActiveAnim logs the visit and runs the scale tween; SelecRoom shows
 * the loading screen, closes the map screen and starts the load. The map's IsClickRoom flag and
 * its asking-for-ad flag are shared by its castles, so one accepted tap blocks the others.
 */
#include "screens/RoomData.h"

#include <string>

#include "core/IUIManager.h"
#include "core/UserData.h"
#include "engine/content/Registry.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/store/Settings.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "screens/SelectRoomData.h"
#include "sdk/SDKManager.h"
#include "ui/AudioManager.h"

namespace tw = engine::tween;
using PellimarSDK::SDKManager;

void RoomData::Describe(engine::ClassBuilder<RoomData>& c) {
    c.Field("idRoom", &RoomData::idRoom)
        .Field("_selectRoomData", &RoomData::_selectRoomData)
        .Field("_skeleton", &RoomData::_skeleton)
        .Method("OnClickRoom", &RoomData::OnClickRoom)
        .Method("SelecRoom", &RoomData::SelecRoom);
}

engine::SkeletonAnimation* RoomData::Skeleton() const { return _skeleton.Get(); }

bool RoomData::IsLocked() const { return idRoom == LOCKED_CASTLE && !UserData::IsOpenCastle07(); }

void RoomData::OnPointerUp(const engine::PointerEvent&) { OnClickRoom(); }

void RoomData::OnClickRoom() {
    IUIManager* ui = IUIManager::Current();
    if (ui && ui->IsShowPopup()) return;
    GamesManager* games = GamesManager::IfExists();
    if (games) games->IsClickRoom = true;
    CameraController* cam = CameraController::IfExists();
    if ((games && games->IsLoading) || (cam && !cam->Clickable())) return;
    SelectRoomData* map = _selectRoomData.Get();
    if (map) map->HideHand();
    // A castle already opening, or an ad offer still unanswered, swallows further taps on any
    // castle of this map.
    if (map && (map->IsClickRoom || map->IsAskingForAd())) return;
    if (!IsLocked()) {
        ActiveAnim();
        return;
    }
    if (!ui) return;
    // Set before the offer is shown and cleared first thing in its callback, whatever the answer,
    // so a refused ad leaves the map tappable.
    if (map) map->SetAskingForAd(true);
    // The answer comes later, when the castle may be gone, so the callback resolves this reference
    // again instead of using the raw pointer.
    engine::Ref<RoomData> self(this);
    ui->ShowUnlockItem([self](bool watched) {
        RoomData* castle = self.Get();
        if (castle)
            if (SelectRoomData* m = castle->_selectRoomData.Get()) m->SetAskingForAd(false);
        if (!watched) {
            if (IUIManager* u = IUIManager::Current()) u->ShowToast(NO_ADS);
            return;
        }
        // Stored before the castle is checked, so a watched ad counts even if the map has closed
        // meanwhile.
        UserData::SetIsOpenCastle07(true);
        if (!castle) return;
        // Must follow the stored unlock: the replayed loops then lose their "ads_" prefix.
        if (SelectRoomData* m = castle->_selectRoomData.Get()) m->RefreshLook();
        castle->ActiveAnim();
    });
}

void RoomData::ActiveAnim() {
    if (_isOpening) return;
    ShowLogFirebase();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
    if (IUIManager* ui = IUIManager::Current()) ui->ShowBlinkEffect(NodePtr());
    if (SelectRoomData* map = _selectRoomData.Get()) map->IsClickRoom = true;
    _isOpening = true;
    // The opening: the castle swells and settles, then its room opens.
    engine::Node* node = NodePtr();
    // The resting scale is read before the tween so the second half can return to it. The swell to
    // 1.12 times takes 0.3 seconds and the return another 0.3.
    const engine::Vec3 scale = node->LocalScale();
    tw::NewSequence()
        .SetTarget(this)
        .SetUpdate(true)
        .Append(tw::DOScale(node, scale * OPEN_SCALE, OPEN_SECONDS / 2).SetEase(tw::Ease::OutBack))
        .Append(tw::DOScale(node, scale, OPEN_SECONDS / 2).SetEase(tw::Ease::InOutSine))
        .OnComplete([this] { SelecRoom(); });
}

void RoomData::SelecRoom() {
    IUIManager* ui = IUIManager::Current();
    // Copied to a local because the load at the end destroys this object; the callback below
    // captures only the number.
    const int id = idRoom;
    if (ui)
        ui->ShowLoading([id] {
            // Music numbers run one ahead of castle numbers: castle 0 plays track 1.
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(id + 1);
            if (GamesManager* games = GamesManager::IfExists()) games->IsClickRoom = false;
            if (IUIManager* u = IUIManager::Current()) u->ShowGamePlay();
        });
    if (SelectRoomData* map = _selectRoomData.Get()) map->CloseScreen();
    // Loading the room also destroys the map (and this castle with it).
    if (GamesManager* games = GamesManager::IfExists()) games->LoadDataRoom(id);
}

// Sends milestone events, each guarded by a stored flag. Event names count castles from 1, while
// the settings keys use idRoom as it is, from 0.
void RoomData::ShowLogFirebase() {
    const std::string n = std::to_string(idRoom + 1);
    engine::Settings& store = engine::Settings::Instance();
    const std::string favor = "after_click_castle" + std::to_string(idRoom);
    // Checked before the first-visit flag is set below, so the very first tap sends only the
    // Choose event. A later tap on castle 0 sends "Castle_Favor_1", once.
    if (store.GetInt(favor, 0) == 0 && UserData::FirstTimeTower() == 1) {
        SDKManager::AddTrackingEvent("Castle_Favor_" + n);
        store.SetInt(favor, 1);
    }
    if (UserData::FirstTimeTower() == 0) {
        UserData::SetFirstTimeTower(1);
        SDKManager::AddTrackingEvent("Castle_Choose_" + n);
    }
    const std::string first = "first_Click_Castle" + std::to_string(idRoom);
    // From here on only a castle's first visit passes, so the counter holds distinct castles and
    // repeat visits cannot reach the 3 and 6 milestones.
    if (store.GetInt(first, 0) == 1) return;
    UserData::SetCountClickCastle(UserData::CountClickCastle() + 1);
    store.SetInt(first, 1);
    if (UserData::CountClickCastle() == 3 && !UserData::IsShowHalfCastle()) {
        SDKManager::AddTrackingEvent("Castle_Half_Discover");
        UserData::SetIsShowHalfCastle(true);
    }
    if (UserData::CountClickCastle() == 6 && !UserData::IsShowFullCastle()) {
        SDKManager::AddTrackingEvent("Castle_Full_Discover");
        UserData::SetIsShowFullCastle(true);
    }
}
