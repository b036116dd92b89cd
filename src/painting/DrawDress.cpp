/*
 * Drives the dress painting screen from opening to leaving. SetData picks the palette list and
 * connects swatches and tabs to DrawManager. Saving books the progress first and then captures the
 * picture: OnSaved reveals the way to the dress-up screen, or RollBackSave undoes the booking so
 * that painting can go on. The player leaves through OnClickBack to the room or OnClickDressUp to
 * the dolls, both behind the loading screen. Shared flags keep these paths apart: isClick blocks
 * another save, isSave without isClickSave means a capture is running, and _isLeaving stops a
 * second exit.
 */
#include "painting/DrawDress.h"

#include <spdlog/spdlog.h>

#include "core/Const.h"
#include "core/GameManagerData.h"
#include "core/IUIManager.h"
#include "dolls/dressup/DressUpController.h"
#include "core/UserData.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"
#include "engine/time/DelayedCalls.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "painting/ColorPreview.h"
#include "painting/DrawManager.h"
#include "painting/DressDrawable.h"
#include "painting/TabToolDraw.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "sdk/AdStack.h"
#include "sdk/SDKManager.h"
#include "ui/AudioManager.h"

namespace {

using Sound = Configs::SOUND_TYPE;

// Looked up at each call and possibly null: Toast then does nothing, AfterLoading runs its
// follow-up directly and SizeCamera falls back to a constant.
IUIManager* Navigator() { return IUIManager::Current(); }

void Toast(const char* text) {
    if (IUIManager* ui = Navigator()) ui->ShowToast(text);
}

void PlaySound(Sound s) {
    if (AudioManager* a = AudioManager::Instance()) a->PlaySound(s);
}

void StopToolSound() {
    if (AudioManager* a = AudioManager::Instance()) a->StopSoundDrawDress();
}

void ShowInterstitial() {
    if (PellimarSDK::IMediationManager* mediation = PellimarSDK::AdStack::Mediation())
        mediation->ShowInterstitials(false, nullptr);
}

void SetActiveBlink(bool isActive) {
    if (DressUpController* dressUp = DressUpController::IfExists()) dressUp->SetActiveBlink(isActive);
}

// Without a navigator (no screens) the follow-up runs at once.
void AfterLoading(std::function<void()> then) {
    if (IUIManager* ui = Navigator()) ui->ShowLoading(std::move(then));
    else then();
}

long long FreeMegabytesNow() {
    // A function set in FreeMegabytes replaces the real disk query. Otherwise bytes are cut down
    // to whole megabytes, so 1,572,864 bytes count as 1.
    if (DrawDress::FreeMegabytes) return DrawDress::FreeMegabytes();
    return static_cast<long long>(engine::Files::FreeSpace(engine::DataFolder::Current()) / (1024 * 1024));
}

}  // namespace

engine::ScrollList* DrawDress::ScrollTemp() const { return _scrollTemp.Get(); }

float DrawDress::SizeCamera() const {
    const IUIManager* ui = Navigator();
    return ui ? ui->SizeCamera() : GamesManager::ORIGIN_SIZE_CAMERA;
}

void DrawDress::SetData() {
    DrawManager* manager = DrawManager::IfExists();
    // Swatches ignore taps while IsComplete is set, so a value left from an earlier painting has
    // to be cleared.
    if (manager) manager->IsComplete = false;
    // The collapsible list needs both the setting and an assigned list; otherwise the plain one is
    // used. _scrollTemp remembers the choice for the layout below and for the slide-out in
    // OnSaved.
    const bool collapsible = GameManagerData::ShowCollapAd() && _scrollCollap;
    _scrollTemp = collapsible ? _scrollCollap : _scroll;
    if (engine::ScrollList* c = _scrollCollap.Get()) c->GetNode().SetActive(collapsible);
    if (engine::ScrollList* s = _scroll.Get()) s->GetNode().SetActive(!collapsible);
    if (manager) {
        manager->SetColorPreview(_colorPreview.Get(), _scrollTemp.Get());
        std::vector<TabToolDraw*> tabs;
        for (auto& t : _listTab)
            if (t) tabs.push_back(t.Get());
        manager->SetDataListTab(tabs);
    }
    // Tabs are initialised before the first is clicked, so the opening selection is made on tabs
    // that are ready.
    for (auto& t : _listTab)
        if (t) t->InitTab();
    if (!_listTab.empty() && _listTab[0]) _listTab[0]->OnClickTab();
    if (engine::Node* panel = _panel.Get()) panel->SetActive(true);
    // The panel stays up for PANEL_SECONDS. The call is delayed, hence the Ref in place of a plain
    // this.
    engine::Invoke(this, PANEL_SECONDS, [self = engine::Ref<DrawDress>(this)] {
        if (DrawDress* d = self.Get()) d->EnablePanel();
    });
    // The casts matter: in whole numbers a portrait screen of 720 by 1600 would give 0 instead of
    // 0.45.
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    if (aspect < NARROW_ASPECT)
        if (engine::ScrollList* list = _scrollTemp.Get())
            if (auto* rt = list->GetNode().GetComponent<engine::RectTransform>()) {
                rt->SetAnchoredPosition({0, 256});
                // The width is kept and the height becomes 512, twice the 256 offset set above.
                rt->SetSizeDelta({rt->SizeDelta().x, 0.4f * 1280});
            }
}

void DrawDress::EnablePanel() {
    // Despite the method's name this hides the panel; SetData is what shows it.
    if (engine::Node* panel = _panel.Get()) panel->SetActive(false);
}

void DrawDress::OnClickBack() {
    // While a save is being captured the dress must stay: the capture would read a closed
    // dress and report failure for a painting the player has finished.
    if (_isLeaving || (isSave && !isClickSave)) return;
    _isLeaving = true;
    ShowInterstitial();
    // From here on OnClickSaveDress stops before it books or captures anything.
    isClick = true;
    StopToolSound();
    SetActiveBlink(false);
    if (DrawManager* manager = DrawManager::IfExists()) manager->CancelDrawDress();
    // The switch to the room waits for the loading screen. Only the last step needs this object,
    // so the room comes back even if the screen has been destroyed meanwhile.
    AfterLoading([self = engine::Ref<DrawDress>(this)] {
        if (IUIManager* ui = Navigator()) ui->ShowGamePlay();
        if (GamesManager* gm = GamesManager::IfExists()) gm->ActiveCurrentRoom(true);
        if (CameraController* cc = CameraController::IfExists()) cc->MoveCamera({0, 15, -10});
        if (DrawDress* d = self.Get()) d->Hide();
    });
}

void DrawDress::OnClickSaveDress() {
    DrawManager* manager = DrawManager::IfExists();
    ShowInterstitial();
    if (AudioManager* a = AudioManager::Instance()) a->SetNoneAudio();
    if (manager) {
        manager->IsDraw = false;
        manager->IsComplete = true;
    }
    if (isClick) return;
    // Checked before any counter moves, so a full disk leaves nothing to roll back.
    if (FreeMegabytesNow() < MIN_FREE_MB) {
        Toast(DISK_FULL_TOAST);
        return;
    }
    SetActiveBlink(true);
    if (engine::Node* save = _btnSave.Get()) save->SetActive(false);
    PlaySound(Sound::DRESS_UP);
    isSave = true;
    // Advanced before the result is known; RollBackSave takes the step back if the capture fails.
    UserData::SetIndexDrawDress(UserData::IndexDrawDress() + 1);
    // The event carries the stored counter minus one, so a counter of 3 logs Draw_finish_2.
    // Numbers above MAX_LOGGED_DRAW are not sent.
    const int k = UserData::FirebaseLogDraw() - 1;
    if (k <= MAX_LOGGED_DRAW) PellimarSDK::SDKManager::AddTrackingEvent("Draw_finish_" + std::to_string(k));
    // The count can reach MAX_ID_DRESS + 1 and no further: with a highest id of 9 it stops at 10.
    // isDone records that this dress was counted, which keeps it from counting twice and tells
    // RollBackSave whether there is anything to subtract.
    if (UserData::DressDrawCount() < Const::MAX_ID_DRESS + 1 && !isDone) {
        UserData::SetDressDrawCount(UserData::DressDrawCount() + 1);
        isDone = true;
    }
    if (isClickSave) return;
    isClick = true;
    // Without a manager there is no picture to capture, so this takes the failure path and undoes
    // the steps above.
    if (!manager) {
        OnSaved(false);
        return;
    }
    manager->OnClickSave([self = engine::Ref<DrawDress>(this)](bool saved) {
        if (DrawDress* d = self.Get()) d->OnSaved(saved);
    });
}

void DrawDress::OnSaved(bool saved) {
    if (!saved) {
        RollBackSave();
        return;
    }
    StopToolSound();
    engine::Camera* cam = engine::Camera::Main();
    if (cam) {
        // Zooms in on the finished dress: with a screen size of 10, TabletSize is given 8.5.
        cam->OrthographicSize = CameraController::TabletSize(SizeCamera() - 1.5f);
        engine::tween::DOMoveY(&cam->GetNode(), 1, 1);
    }
    if (engine::ScrollList* list = _scrollTemp.Get())
        if (auto* rt = list->GetNode().GetComponent<engine::RectTransform>())
            engine::tween::DOAnchorPosY(rt, -350, 1).OnComplete([self = engine::Ref<DrawDress>(this)] {
                // The dress-up button appears only once the palette has slid away.
                if (DrawDress* d = self.Get())
                    if (engine::Node* b = d->_btnDressUp.Get()) b->SetActive(true);
            });
    if (engine::RectTransform* right = _panelRight.Get()) engine::tween::DOAnchorPosX(right, 100, 1.5f);
    // Marks the capture as finished, which lets OnClickBack work again although isSave stays set.
    isClickSave = true;
}

// The picture was not written: the player keeps painting the same dress, the template
// cycle and the painted count stay where they were, and a toast says so.
void DrawDress::RollBackSave() {
    UserData::SetIndexDrawDress(UserData::IndexDrawDress() - 1);
    // Subtracts only if this save added to the count; at the cap nothing was added.
    if (isDone) {
        UserData::SetDressDrawCount(UserData::DressDrawCount() - 1);
        isDone = false;
    }
    // Clearing isSave reopens the back button, and clearing isClick allows another save attempt.
    isSave = false;
    isClick = false;
    if (DrawManager* manager = DrawManager::IfExists()) {
        manager->IsDraw = true;
        manager->IsComplete = false;
    }
    SetActiveBlink(false);
    if (engine::Node* save = _btnSave.Get()) save->SetActive(true);
    Toast(SAVE_FAILED_TOAST);
}

void DrawDress::OnClickDressUp() {
    if (_isLeaving) return;  // a double tap opens the dress-up screen once
    _isLeaving = true;
    DrawManager* manager = DrawManager::IfExists();
    if (manager) manager->SetActiveSpriteMask(false);
    PlaySound(Sound::CLICK_DOLL);
    SetActiveBlink(false);
    GamesManager* gm = GamesManager::IfExists();
    if (gm) gm->IsDressUp = true;
    DressUpController* dressUp = DressUpController::Ensure();
    // The list is handed over by address, so it stays owned by GamesManager. A missing manager, a
    // missing controller or a refused list all end in the fallback to the room.
    if (!gm || !dressUp || !dressUp->SetListDollInRoom(&gm->ListDolls)) {
        spdlog::warn("DrawDress: the dolls could not be handed to the dress-up screen; back to the room");
        // Must be lowered first, because OnClickBack returns at once while it is set; OnClickBack
        // then raises it again itself.
        _isLeaving = false;
        OnClickBack();
        if (manager) manager->IsComplete = true;
        if (gm) {
            // Takes back the IsDressUp set above, since the dress-up screen will not open.
            gm->IsDressUp = false;
            gm->IsLoading = false;
        }
        return;
    }
    if (manager) {
        manager->IsSaveImage = false;
        manager->SetActiveBrush(false);
    }
    // The painted dress is cleared and destroyed only once the loading screen has taken over, not
    // while the player still sees it.
    AfterLoading([self = engine::Ref<DrawDress>(this)] {
        DrawDress* d = self.Get();
        if (DrawManager* m = DrawManager::IfExists()) {
            m->ClearTex();
            if (DressDrawable* dress = m->CurrentDress()) engine::World::Get().Destroy(&dress->GetNode());
        }
        if (IUIManager* ui = Navigator()) ui->ShowDressUp(-1);
        // The screen may be gone by now; the camera then uses the default size and the switch
        // still completes.
        const float size = d ? d->SizeCamera() : GamesManager::ORIGIN_SIZE_CAMERA;
        if (d) d->Hide();
        if (engine::Camera* cam = engine::Camera::Main()) {
            // One unit wider than the painting view: a size of 10 passes 11 to TabletSize, undoing
            // the close-up set in OnSaved.
            cam->OrthographicSize = CameraController::TabletSize(size + 1);
            cam->GetNode().SetPosition({0, 1, -10});
        }
        if (CameraController* cc = CameraController::IfExists()) cc->ActiveScroll(false);
    });
}

void DrawDress::Hide() { NormalHide(nullptr); }
