/*
 * Runs the dress-up screen from entry to exit: a doll is picked, its catalogues are gone through
 * step by step, and the result is carried back to the room. SetData opens on the doll choice,
 * while DressUpForDoll selects a given doll and goes straight on to OnClickButtonChoose. From
 * there `_steps` gives the tab, the camera step and the visible step buttons, and
 * DressUpController holds the dolls being dressed. ChooseLayout must run before the item list is
 * used, because it assigns the `_current...` references and `_tempScroll`. Leaving goes through
 * OnClickBack, BackToGamePlay and FinishLeaving in that order, with `_leaving` keeping it to one
 * pass.
 */
#include "dolls/dressup/DressUp.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/GameManagerData.h"
#include "core/IUIManager.h"
#include "core/UserData.h"
#include "dolls/DollController.h"
#include "dolls/dressup/ButtonColorHair.h"
#include "dolls/dressup/CatalogOffer.h"
#include "dolls/dressup/ColorHair.h"
#include "dolls/dressup/DressUpController.h"
#include "dolls/dressup/ItemPreview.h"
#include "dolls/dressup/TabItem.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Registry.h"
#include "engine/render/Camera.h"
#include "engine/input/Screen.h"
#include "engine/scene/World.h"
#include "engine/tween/UiTweens.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "sdk/AdStack.h"
#include "sdk/PL_Data.h"
#include "sdk/SDKManager.h"
#include "ui/AudioManager.h"
#include "ui/ProcessBar.h"

namespace {

GamesManager* Games() { return GamesManager::IfExists(); }
DressUpController* Stage() { return DressUpController::Ensure(); }

void Sound(Configs::SOUND_TYPE type) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(type);
}

// An empty reference is ignored, so callers pass nodes that a layout may not have without testing
// them first.
void SetShown(const engine::Ref<engine::Node>& node, bool isShown) {
    if (engine::Node* n = node.Get()) n->SetActive(isShown);
}

engine::RectTransform* RectOf(const engine::Ref<engine::Node>& node) {
    return node ? node->GetComponent<engine::RectTransform>() : nullptr;
}

// Hair styles whose own colour stays when the highlight leaves the special colour button.
bool KeepsSpecialHighlight(int hairId) { return hairId == 38 || hairId == 59 || hairId == 63; }

// Choosing the hair with this item id tints the hair-colour widget blue; any other hair item turns
// it brown.
constexpr int BLUE_HAIR = 81;

}  // namespace

// ---------------------------------------------------------------- ways in

void DressUp::SetData() {
    if (UserData::CompletedLevel() <= LEVEL_EVENT_LIMIT)
        PellimarSDK::SDKManager::AddTrackingEvent("start_level_" + std::to_string(UserData::CompletedLevel()));
    DressUpController* stage = Stage();
    if (stage) {
        stage->BeginVisit();
        GamesManager* games = Games();
        // The room's list is handed over only when the stage reports its own as stale, so a list
        // that still fits is kept.
        if (games && stage->IsStale(games->ListDolls)) stage->SetListDollInRoom(&games->ListDolls);
        stage->SetDataDressUp(true);
    }
    // The layout comes first: NarrowScreenList below resizes `_tempScroll`, which is assigned
    // here.
    ChooseLayout();
    ActiveButtonNegativeDoll(true);
    SetShown(_btnChose, true);
    // A step of 0 keeps the stage's current index, pulled back into range if needed, and makes
    // that doll the active one.
    OnClickNextDoll(0);
    NarrowScreenList();
}

void DressUp::SetDataFor(int idDoll) { DressUpForDoll(idDoll); }

// Opens the screen with the doll already decided. OnClickButtonChoose works from the stage's
// IndexDoll and not from `idDoll`, so the list is set and the doll selected before it is called.
// If the stage, the room or the doll is not there, the screen leaves by the normal way back.
void DressUp::DressUpForDoll(int idDoll) {
    DressUpController* stage = Stage();
    GamesManager* games = Games();
    if (!stage || !games) {
        spdlog::warn("error dress up and back to gameplay");
        return OnClickBack();
    }
    stage->BeginVisit();
    stage->SetDataDressUp(true);
    stage->SetListDoll(games->ListDolls);
    if (!stage->SetDataForDollSelected(idDoll)) {
        spdlog::warn("error dress up and back to gameplay");
        return OnClickBack();
    }
    OnClickButtonChoose();
    NarrowScreenList();
}

// Sets a fixed list height on screens narrower than NARROW_RATIO and leaves the width alone. The
// ratio is width over height, so 1080 by 2400 gives 0.45. A height of 0 returns early, before the
// division.
void DressUp::NarrowScreenList() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (height <= 0) return;
    const float ratio = width / height;
    if (ratio >= NARROW_RATIO) return;
    engine::ScrollList* list = _tempScroll.Get();
    engine::RectTransform* rect = list ? list->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // A taller phone has room for a taller list; the list keeps its place under the bar.
    rect->SetSizeDelta({rect->SizeDelta().x, NARROW_LIST_HEIGHT});
}

// Points the working references at one of two sets of controls, so the rest of the screen never
// asks which layout is in use. The ad setting is read on the first call only; a later change of it
// does not swap controls in the middle of a visit.
void DressUp::ChooseLayout() {
    if (_layoutChosen) return;
    _layoutChosen = true;
    _isCollapLayout = GameManagerData::ShowCollapAd();
    if (_isCollapLayout) {
        _tempScroll = _scrollCollap;
        _currentPreButton = _btnPreCatalogCollap;
        _currentNextButton = _btnNextCatalogCollap;
        _currentViriable = _icVariableCollap;
        _currentHightlight = _highlightCollap;
        _currentListColor = _listColorCollap;
        _currentColor = _colorSpecialCollap;
        _currentColorHair = _colorHairCollap;
        if (engine::ScrollList* normal = _previewContent.Get()) normal->GetNode().SetActive(false);
    } else {
        _tempScroll = _previewContent;
        _currentPreButton = _buttonPreCatalog;
        _currentNextButton = _buttonNextCatalog;
        _currentViriable = _icVariable;
        _currentHightlight = _highlight;
        _currentListColor = _listColor;
        _currentColor = _colorSpecial;
        _currentColorHair = _colorHair;
        if (engine::ScrollList* collap = _scrollCollap.Get()) collap->GetNode().SetActive(false);
    }
    // The arrows and colour panels of both layouts start hidden; later calls show those of the
    // chosen layout through the `_current...` references.
    for (const auto& n : {_btnPreCatalogCollap, _btnNextCatalogCollap, _icVariableCollap, _buttonPreCatalog,
                          _buttonNextCatalog, _icVariable})
        SetShown(n, false);
}

// ---------------------------------------------------------------- choosing the doll

void DressUp::OnClickNextDoll(int negative) {
    // Steps through the dolls and wraps at both ends. With 3 dolls, index 2 plus 1 gives 3 and
    // becomes 0, while index 0 minus 1 becomes 2. A larger step that runs past an end also lands
    // on the opposite end, not on a remainder.
    Sound(Configs::SOUND_TYPE::CLICK_DOLL);
    DressUpController* stage = Stage();
    if (!stage || stage->ListDolls.empty()) return;
    const int count = static_cast<int>(stage->ListDolls.size());
    int i = stage->IndexDoll + negative;
    if (i < 0) i = count - 1;
    if (i >= count) i = 0;
    stage->SetActiveDoll(i);
}

// Ends the doll choice and opens the first item list. When the stage refuses the doll, the screen
// leaves instead of showing a list with nobody to dress.
void DressUp::OnClickButtonChoose() {
    Sound(Configs::SOUND_TYPE::CLICK_DOLL);
    DressUpController* stage = Stage();
    if (!stage || !stage->SetSelectedDoll(stage->IndexDoll)) {
        spdlog::warn("error dress up and back to gameplay");
        return OnClickBack();
    }
    if (ProcessBar* bar = _processBar.Get()) {
        bar->GetNode().SetActive(true);
        bar->SetStatusProcress(0);
    }
    ChooseLayout();
    if (engine::ScrollList* list = _tempScroll.Get()) list->GetNode().SetActive(true);
    stage->SetActiveStage(false);
    ActiveButtonNegativeDoll(false);
    // ShowCatalog sets the step buttons as after a choice, so CheckStepDone has to follow it to
    // put them in the state for entering a step.
    ShowCatalog(_steps.IndexTab());
    CheckStepDone();
    stage->SetUpCamera(false, _steps.CurrentStep());
    SetShown(_btnChose, false);
}

// True is the doll choice, false the item steps. The doll arrows and the catalogue arrows share
// one flag, so this call never leaves both pairs showing.
void DressUp::ActiveButtonNegativeDoll(bool isActive) {
    SetShown(_tabs, !isActive);
    SetShown(_currentPreButton, !isActive);
    SetShown(_currentNextButton, !isActive);
    SetShown(_buttonPreDoll, isActive);
    SetShown(_buttonNextDoll, isActive);
}

// ---------------------------------------------------------------- the item list

CatalogSOPtr DressUp::CatalogOnScreen() const {
    // The sign is tested before the cast, since a negative tab would turn into a huge size_t. A
    // tab outside the list answers null.
    const int tab = _steps.IndexTab();
    return tab >= 0 && static_cast<size_t>(tab) < _listCatalog.size() ? _listCatalog[static_cast<size_t>(tab)] : nullptr;
}

// Shows the catalogue of a step and marks its tab. An index outside the list changes nothing, so
// the earlier list stays on screen.
void DressUp::ShowCatalog(int indexTab) {
    if (indexTab < 0 || static_cast<size_t>(indexTab) >= _listCatalog.size()) return;
    const CatalogSOPtr& catalog = _listCatalog[static_cast<size_t>(indexTab)];
    for (const auto& tab : _listTab)
        if (TabItem* t = tab.Get()) {
            // Tabs are matched by object name, not by pointer, so a tab holding another record of
            // the same name still lights up.
            const bool mine = t->Catalog() && catalog && t->Catalog()->Name() == catalog->Name();
            t->SelectedTab(mine);
            if (mine) _selectedTab = t;
        }
    UpdatePreviewContent(catalog);
}

// A tap on a tab changes the list directly, without moving the step or the camera here. Tapping
// the tab that is already selected returns early, so its list is not rebuilt and keeps its scroll
// position.
void DressUp::OnSelectCatalog(TabItem* tab) {
    if (!tab || tab == _selectedTab.Get()) return;
    if (TabItem* old = _selectedTab.Get()) old->SelectedTab(false);
    _selectedTab = tab;
    tab->SelectedTab(true);
    UpdatePreviewContent(tab->Catalog());
}

// Refills the list for one catalogue: it gathers the items, gives each a button, hides the buttons
// left over, lays out the grid and then picks the item the doll is wearing.
void DressUp::UpdatePreviewContent(const CatalogSOPtr& catalog) {
    if (!catalog) return;
    // The old choice is cleared before the buttons are refilled. They are reused by index, so the
    // old mark would otherwise sit on a different item.
    if (ItemPreview* old = _selectedPreview.Get()) old->SelectPreview(false);
    _selectedPreview = nullptr;
    idCatalog = CatalogOffer::CatalogIndexOf(catalog->Name());
    DressUpController* stage = Stage();
    DollController* doll = stage ? stage->SelectedDoll.Get() : nullptr;
    // With no selected doll the first set is offered, and the worn ids below keep their earlier
    // values.
    _listItemData = CatalogOffer::ItemsFor(*catalog, _listItemSO, doll ? doll->SetClothes : 0, _listItemLock);
    if (doll) {
        idDress = doll->IdDress();
        idHair = doll->IdHair();
        idHat = doll->IdHat();
        idAccHand = doll->IdAccHand();
    }
    // Painted dresses are added to the clothes list alone, and only once the draw count has passed
    // FIRST_ID. They go in before the buttons are made, so button indexes and item indexes still
    // agree. `none` stands in for the sprites when there is no GamesManager.
    if (catalog->SlotID() == CatalogSO::SLOT_ID::CLOTHES && UserData::DressDrawCount() > PaintedDresses::FIRST_ID) {
        GamesManager* games = Games();
        static const std::vector<engine::SpritePtr> none;
        _painted.Build(catalog, UserData::DressDrawCount(), games ? games->ListSpriteDressCustom : none);
        _painted.InsertInFront(_listItemData);
    }
    ShowSelectedVariable(catalog->SlotID() == CatalogSO::SLOT_ID::HAIR_FRONT);
    ItemPreview* current = nullptr;
    for (size_t i = 0; i < _listItemData.size(); ++i) {
        ItemPreview* button = AddPreviewContent(_listItemData[i], i);
        // The first matching item wins, but the loop runs on because the remaining items still
        // need their buttons.
        if (!button || current) continue;
        const int id = _listItemData[i]->ItemID();
        switch (catalog->SlotID()) {
            case CatalogSO::SLOT_ID::CLOTHES: if (id == idDress) current = button; break;
            case CatalogSO::SLOT_ID::HAIR_FRONT: if (id == idHair) current = button; break;
            // For hats and hand accessories an id of 0 matches nothing, so a doll with idHat 0
            // gets no button picked. Clothes and hair do match on 0.
            case CatalogSO::SLOT_ID::HAT: if (id == idHat && id != 0) current = button; break;
            case CatalogSO::SLOT_ID::ACC_HAND: if (id == idAccHand && id != 0) current = button; break;
            default: break;
        }
    }
    // Spare buttons are hidden, not destroyed. Going from 12 items to 5 hides buttons 5 to 11, and
    // a longer list later turns them on again.
    for (size_t i = _listItemData.size(); i < _listPreview.size(); ++i)
        if (ItemPreview* b = _listPreview[i].Get()) b->GetNode().SetActive(false);
    LayOutButtons(_listItemData.size());
    // Every new list starts at the top; 0 is the bottom end, which ChangeStatus tests for.
    if (engine::ScrollList* list = _tempScroll.Get()) list->SetVerticalNormalizedPosition(1);
    // The doll's current choice is chosen again for it (which also sets the step's buttons).
    if (current) current->SelectWorn();
    else SetActiveButtonNextStep();
}

// Answers the button at this index, making a copy of the template only when there is none to
// reuse. A position whose button has gone is refilled in place, and an index past the end is
// appended. Without list content or a template it answers null, and the caller skips the item.
ItemPreview* DressUp::AddPreviewContent(const ItemSOPtr& item, size_t index) {
    engine::ScrollList* list = _tempScroll.Get();
    engine::RectTransform* content = list ? list->Content() : nullptr;
    if (!content || !_templateItemPreview) return nullptr;
    ItemPreview* button = index < _listPreview.size() ? _listPreview[index].Get() : nullptr;
    if (!button) {
        engine::Node* copy = engine::Instantiate(_templateItemPreview->GetNode(), &content->GetNode());
        button = copy ? copy->GetComponent<ItemPreview>() : nullptr;
        if (!button) return nullptr;
        button->SetScreen(this);
        if (index < _listPreview.size()) _listPreview[index] = button;
        else _listPreview.emplace_back(button);
    }
    // A reused button may have been hidden by an earlier, shorter list, so it is turned on before
    // it gets its item.
    button->GetNode().SetActive(true);
    button->GetNode().SetLocalScale({1, 1, 1});
    button->InitItem(item);
    return button;
}

// Places the buttons in rows from the top left and sizes the content to fit, so the list can
// scroll over all of them. A column count below 1 is taken as 1, which keeps the divisions valid.
void DressUp::LayOutButtons(size_t count) {
    engine::ScrollList* list = _tempScroll.Get();
    engine::RectTransform* content = list ? list->Content() : nullptr;
    if (!content) return;
    const int columns = std::max(1, _columns);
    // Rounds up, so a part-filled row still gets its height: 7 items in 3 columns give (7 + 2) / 3
    // = 3 rows.
    const size_t rows = (count + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
    content->SetSizeDelta({content->SizeDelta().x, static_cast<float>(rows) * _cellSize});
    const float width = content->Size().x;
    // The width left over is shared between the columns and both edges. A width of 700 with three
    // cells of 200 leaves 100 over four gaps, so 25 each.
    const float gap = (width - static_cast<float>(columns) * _cellSize) / static_cast<float>(columns + 1);
    for (size_t i = 0; i < count && i < _listPreview.size(); ++i) {
        ItemPreview* b = _listPreview[i].Get();
        engine::RectTransform* rect = b ? b->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        const auto col = static_cast<float>(i % static_cast<size_t>(columns));
        const auto row = static_cast<float>(i / static_cast<size_t>(columns));
        rect->SetAnchors({0, 1}, {0, 1});
        // Half a cell is added to reach the middle of the cell, and y runs negative downwards.
        // With those numbers item 4 is in column 1, row 1: x = 25 + 225 + 100 = 350 and y = -1.5 *
        // 200 = -300.
        rect->SetAnchoredPosition({gap + col * (_cellSize + gap) + _cellSize / 2, -(row + 0.5f) * _cellSize});
    }
}

// ---------------------------------------------------------------- putting an item on

void DressUp::SelectPreview(ItemPreview* preview) {
    // Puts the button's item on the doll. The step records the choice first, because the last call
    // asks `_steps` which buttons to show after it. A button without an item only makes the click
    // sound.
    Sound(Configs::SOUND_TYPE::CLICK_DOLL);
    if (!preview || !preview->ItemData()) return;
    const ItemSO& item = *preview->ItemData();
    const CatalogSO::SLOT_ID slot = item.Catalog() ? item.Catalog()->SlotID() : CatalogSO::SLOT_ID::DEFAULT;
    _steps.Choose(item.ItemID(), slot == CatalogSO::SLOT_ID::HAT || slot == CatalogSO::SLOT_ID::ACC_HAND);
    // This tests CatalogName, while the tabs and CatalogIndexOf go by the object name. Changing
    // the shown name of the hair catalogue would switch off the colour handling below.
    if (item.Catalog() && item.Catalog()->CatalogName() == "Hair") {
        const engine::Color special = item.ColorHair();
        if (ButtonColorHair* button = _currentColor.Get()) button->GetNode().SetActive(special.a > 0);
        // An alpha of 0 means the hair has no special colour. Its button is then hidden, so a
        // highlight sitting on it goes back to colour 0, except for the three styles listed above.
        // Only the mark moves; the stage is not told of a new colour.
        if (special.a <= 0 && _isChildColorSpecial && !KeepsSpecialHighlight(item.ItemID())) MoveHighlight(0);
        SetColorHair(item.ItemID() == BLUE_HAIR);
        if (ButtonColorHair* button = _currentColor.Get()) button->SetColor(special);
    }
    // Choosing the same button again must not clear the mark on it, hence the comparison.
    if (ItemPreview* old = _selectedPreview.Get(); old && old != preview) old->SelectPreview(false);
    _selectedPreview = preview;
    preview->SelectPreview(true);
    if (DressUpController* stage = Stage()) stage->SetDressUpPreviewItem(item);
    SetActiveButtonNextStep();
}

void DressUp::OnClickVariable(int index) {
    if (DressUpController* stage = Stage()) stage->SetHairColor(index);
    MoveHighlight(index);
}

// Colours 0 to 2 are the ordinary ones and an index from 3 up counts as the special button, which
// SelectPreview checks when the hair changes. The mark becomes a child of the colour button, so it
// follows that button wherever the layout puts it.
void DressUp::MoveHighlight(int index) {
    _isChildColorSpecial = index > 2;
    engine::Node* highlight = _currentHightlight.Get();
    if (!highlight || index < 0 || static_cast<size_t>(index) >= _currentListColor.size()) return;
    if (engine::Node* button = _currentListColor[static_cast<size_t>(index)].Get()) {
        highlight->SetParent(button, false);
        highlight->SetLocalPosition({0, 0, 0});
        if (auto* rect = highlight->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    }
}

void DressUp::SetColorHair(bool isBlue) {
    if (ColorHair* c = _currentColorHair.Get()) c->SetColorBlue(isBlue);
}

// Showing the colour panel also moves the mark to the doll's present hair colour, since another
// doll or colour may have been chosen while it was hidden.
void DressUp::ShowSelectedVariable(bool isShow) {
    SetShown(_currentViriable, isShow);
    if (isShow) SetSelectedColorHair();
}

void DressUp::SetSelectedColorHair() {
    DressUpController* stage = Stage();
    DollController* doll = stage ? stage->SelectedDoll.Get() : nullptr;
    if (doll) MoveHighlight(doll->IdHairColor());
}

// ---------------------------------------------------------------- steps

void DressUp::OnClickNextTab() {
    // Goes one step on, or shows the finish when `_steps.Next()` answers true. Once the steps are
    // finished, further presses stop the stage's tweens and click but change nothing else.
    DressUpController* stage = Stage();
    if (stage) stage->KillDotween();
    Sound(Configs::SOUND_TYPE::CLICK_DOLL);
    if (_steps.IsFinished()) return;
    if (_steps.Next()) {
        if (stage) stage->SetUpCamera(true, _steps.CurrentStep());
        CompleteDressUp(true);
        if (GameManagerData* data = GameManagerData::IfExists()) {
            // The flag is set before the banner check, so a check that reads it sees the new
            // state. OnClickContinue clears it in the same order.
            data->IsEndGame = true;
            data->CheckBannerInGame();
        }
        Sound(Configs::SOUND_TYPE::DRESS_UP);
        return;
    }
    if (stage) stage->SetUpCamera(false, _steps.CurrentStep());
    ShowCatalog(_steps.IndexTab());
    if (ProcessBar* bar = _processBar.Get()) bar->SetStatusProcress(_steps.ProgressStatus());
    SetActiveButtonNextStep();
}

void DressUp::OnClickPreTab() {
    DressUpController* stage = Stage();
    if (stage) stage->KillDotween();
    if (!_steps.Previous()) return;  // the first step has nothing before it
    if (ProcessBar* bar = _processBar.Get()) bar->SetStatusProcress(_steps.ProgressStatus());
    if (stage) stage->SetUpCamera(false, _steps.CurrentStep());
    if (_steps.CurrentStep() == 0) SetShown(_currentPreButton, false);
    ShowCatalog(_steps.IndexTab());
    // ShowCatalog sets the step buttons again, so the back arrow has to be hidden after it for the
    // first tab.
    if (_steps.IndexTab() == 0) SetShown(_currentPreButton, false);
}

void DressUp::SetActiveButtonNextStep() {
    const DressUpSteps::Buttons b = _steps.AfterChoice();
    SetShown(_currentNextButton, b.Next);
    SetShown(_currentPreButton, b.Previous);
}

// The counterpart of SetActiveButtonNextStep for entering or coming back to a step, when no item
// has just been chosen; the two differ only in the question put to `_steps`.
void DressUp::CheckStepDone() {
    const DressUpSteps::Buttons b = _steps.AfterReturn();
    SetShown(_currentNextButton, b.Next);
    SetShown(_currentPreButton, b.Previous);
}

// Swaps between the item controls and the finish banner. With false it turns on both step arrows
// whatever the step, so a caller that needs one hidden must do that afterwards.
void DressUp::CompleteDressUp(bool isDone) {
    if (ProcessBar* bar = _processBar.Get()) bar->GetNode().SetActive(!isDone);
    if (engine::ScrollList* list = _tempScroll.Get()) list->GetNode().SetActive(!isDone);
    SetShown(_currentPreButton, !isDone);
    SetShown(_currentNextButton, !isDone);
    SetShown(_btnContinue, isDone);
    SetShown(_complete, isDone);
    SetShown(_tabs, !isDone);
    if (isDone) ShowSelectedVariable(false);
    engine::RectTransform* banner = RectOf(_complete);
    engine::RectTransform* button = RectOf(_btnContinue);
    if (isDone) {
        if (banner) engine::tween::DOAnchorPosY(banner, -245, 1);
        if (button) engine::tween::DOAnchorPosY(button, 250, 1);
    } else {
        // The banner is hidden by now, so it jumps straight to 700, where its next slide down to
        // -245 begins.
        if (banner) banner->SetAnchoredPosition({0, 700});
        if (button) engine::tween::DOAnchorPosY(button, -150, 1);
    }
}

// ---------------------------------------------------------------- leaving

void DressUp::OnClickContinue() {
    DressUpController* stage = Stage();
    if (stage) stage->SetActiveStage(false);
    // The level is read once, before it is raised, so both events carry the same number: at level
    // 5 they are win_level_5 and completed_level_5, and 6 is stored. Past ATTRIBUTION_LEVEL_LIMIT
    // the stored level stops rising here.
    const int level = UserData::CompletedLevel();
    if (level <= LEVEL_EVENT_LIMIT) PellimarSDK::SDKManager::AddTrackingEvent("win_level_" + std::to_string(level));
    if (level <= ATTRIBUTION_LEVEL_LIMIT) {
        PellimarSDK::SDKManager::PushAFEvent("completed_level_" + std::to_string(level));
        spdlog::info("completed_level_ {}", level);
        UserData::SetCompletedLevel(level + 1);
    }
    if (GameManagerData* data = GameManagerData::IfExists()) {
        data->IsEndGame = false;
        data->CheckBannerInGame();
    }
    Sound(Configs::SOUND_TYPE::CLICK_DOLL);
    if (_steps.IsFinished()) {
        if (UserData::FirebaseLogDressUp() <= LOG_LIMIT)
            PellimarSDK::SDKManager::AddTrackingEvent("Dress_up_finish_" + std::to_string(UserData::FirebaseLogDressUp()));
        // The stage's camera size must not stay on in the room, so the UI's size is put back, or
        // the original size when there is no UI.
        if (engine::Camera* camera = engine::Camera::Main()) {
            const IUIManager* ui = IUIManager::Current();
            camera->OrthographicSize = ui ? ui->SizeCamera() : GamesManager::ORIGIN_SIZE_CAMERA;
        }
        return OnClickBack();
    }
    if (stage) stage->SetUpCamera(false, _steps.CurrentStep());
    ShowCatalog(_steps.IndexTab());
    CheckStepDone();
    _steps.ResumeProgress();
    if (ProcessBar* bar = _processBar.Get()) bar->SetStatusProcress(_steps.ProgressStatus());
    CompleteDressUp(false);
    // CompleteDressUp(false) has just turned both arrows on, which undoes CheckStepDone, so the
    // next arrow is set once more.
    SetShown(_currentNextButton, _steps.CurrentStep() != _steps.Step());
}

void DressUp::OnClickBack() {
    // Both tests come before the counter and the ad, so a second press during loading neither
    // counts as another visit nor asks for another ad.
    if (GamesManager* games = Games(); games && games->IsLoading) return;
    if (_leaving) return;
    UserData::SetFirebaseLogDressUp(UserData::FirebaseLogDressUp() + 1);
    // FinishLeaving stores 1 here, so while the value is still 0 the player leaves without an ad.
    if (UserData::FirstTimeDressUp() != 0)
        if (PellimarSDK::IMediationManager* ads = PellimarSDK::AdStack::Mediation()) ads->ShowInterstitials(false, nullptr);
    BackToGamePlay();
}

void DressUp::BackToGamePlay() {
    if (_leaving) return;
    // Set before any other work, so a repeated call stops above and OnDestroy leaves the dress-up
    // flag to the code that finishes the exit.
    _leaving = true;
    Sound(Configs::SOUND_TYPE::CLICK_DOLL);
    DressUpController* stage = Stage();
    // The result has to be saved while the dressed copies still exist.
    if (stage) stage->SaveData();
    // The result is kept by the stage controller; the copies can go now.
    if (stage) stage->DeleteAllDoll();
    if (GamesManager* games = Games()) {
        // Blocks OnClickBack until the loading callback clears it.
        games->IsLoading = true;
        games->ActiveCurrentRoom(true);
    }
    // The callback can run after this screen is destroyed, so it holds a reference that it can
    // test instead of a bare `this`.
    engine::Ref<DressUp> self(this);
    auto finish = [self] {
        if (DressUp* screen = self.Get()) screen->FinishLeaving();
        else {
            // The screen went before the loading screen called back: still end dress-up mode.
            if (GamesManager* games = Games()) {
                games->IsLoading = false;
                games->IsDressUp = false;
                games->SaveDataRoom();
            }
        }
    };
    // Without a UI nothing would call back, so the exit is finished at once.
    if (IUIManager* ui = IUIManager::Current()) ui->ShowLoading(finish);
    else finish();
}

// Hands the result to the room doll, restores the camera and the flags, shows any one-time
// prompts, saves the room and destroys this screen.
void DressUp::FinishLeaving() {
    GamesManager* games = Games();
    DressUpController* stage = Stage();
    IUIManager* ui = IUIManager::Current();
    if (games) games->IsLoading = false;
    const int ratingLocation = PellimarSDK::PL_Data::GetIntData("rating_location");
    const bool ratingPopup = PellimarSDK::PL_Data::GetBoolData("rating_popup");
    if (ui) ui->ShowGamePlay();
    // The room doll that was dressed, found by its id (not by its place in the list).
    DollController* roomDoll = nullptr;
    // A negative result id means there is no dressed doll to copy back; the room is then left as
    // it was.
    if (games && stage && stage->ResultIdDoll() >= 0) {
        const int index = DressUpController::IndexOfDoll(games->ListDolls, stage->ResultIdDoll());
        if (index >= 0) roomDoll = games->ListDolls[static_cast<size_t>(index)]->GetComponent<DollController>();
        // The id is checked again on the doll itself, so a result never lands on a different doll.
        if (roomDoll && roomDoll->IdDoll() != stage->ResultIdDoll()) roomDoll = nullptr;
    }
    if (roomDoll && stage) roomDoll->UpdateChangeDressuUp(stage->ResultFor(*roomDoll));
    if (games) games->IsDressUp = false;
    if (stage) stage->IsDressUp = false;
    if (engine::Camera* camera = engine::Camera::Main()) {
        float y = roomDoll ? roomDoll->GetNode().Position().y : 0;
        // Near the bottom the view rests on the floor, above the banner strip when one shows.
        const CameraController* cam = CameraController::IfExists();
        // With no room doll y is 0, so this branch applies too. Without a CameraController, y is
        // the amount by which the camera size exceeds the original one, so an unchanged size gives
        // 0.
        if (y < 2) y = cam ? cam->LowestY() : camera->OrthographicSize - GamesManager::ORIGIN_SIZE_CAMERA;
        camera->GetNode().SetPosition({0, y, -10});
    }
    if (stage) stage->SetDataDressUp(false);
    UserData::SetFirstTimeDressUp(1);
    // OnClickBack has already raised the counter, hence the + 1: a rating_location of 3 asks for
    // the rating when the count is 4. IsShowRating then keeps it from being asked again.
    if (UserData::FirebaseLogDressUp() == ratingLocation + 1 && ratingPopup && UserData::IsShowRating() == 0 && ui) {
        ui->ShowRating();
        UserData::SetIsShowRating(1);
    }
    if (UserData::IsDressUp() == 1 && UserData::ScrollHand() == 0 && games) {
        games->ShowScollHand();
        UserData::SetScrollHand(1);
    }
    if (stage) stage->SelectedDoll = nullptr;
    // Saved after the doll has its new look and IsDressUp is off, so the stored room holds both.
    // Destroying the node comes last because the code above still uses this screen.
    if (games) games->SaveDataRoom();
    engine::World::Get().Destroy(&GetNode());
}

void DressUp::OnClickSetting() {
    Sound(Configs::SOUND_TYPE::CLICK_DOLL);
    if (IUIManager* ui = IUIManager::Current()) ui->ShowSettingPopup();
}

void DressUp::ChangeStatus() {
    engine::ScrollList* list = _tempScroll.Get();
    // The down mark shows until the list is within 5 percent of its bottom end. While the list is
    // hidden the mark is left as it is.
    if (list && list->GetNode().ActiveInHierarchy()) SetShown(_down, list->VerticalNormalizedPosition() > 0.05f);
}

void DressUp::DisplayEventBack() { PellimarSDK::SDKManager::AddTrackingEvent("Back_Ads_Display"); }

// The scroll position is polled on each update, since dragging the list does not call this screen.
void DressUp::Update() { ChangeStatus(); }

void DressUp::OnDestroy() {
    // Leaving without the way back (the scene is torn down): dress-up mode still ends.
    if (!_leaving)
        if (GamesManager* games = Games()) games->IsDressUp = false;
    Scene::OnDestroy();
}

// Ties names in scene data to members and button handlers. The names are plain strings, so
// renaming a member does not rename its entry. `_tempScroll` and the `_current...` references are
// not listed because ChooseLayout fills them at run time.
void DressUp::Describe(engine::ClassBuilder<DressUp>& c) {
    c.Base<Scene>()
        .Field("_previewContent", &DressUp::_previewContent)
        .Field("_templateItemPreview", &DressUp::_templateItemPreview)
        .Field("_listCatalog", &DressUp::_listCatalog)
        .Field("_listItemSO", &DressUp::_listItemSO)
        .Field("_listItemLock", &DressUp::_listItemLock)
        .Field("_listTab", &DressUp::_listTab)
        .Field("_tabs", &DressUp::_tabs)
        .Field("_cellSize", &DressUp::_cellSize)
        .Field("_columns", &DressUp::_columns)
        .Field("_processBar", &DressUp::_processBar)
        .Field("_complete", &DressUp::_complete)
        .Field("_btnContinue", &DressUp::_btnContinue)
        .Field("_btnChose", &DressUp::_btnChose)
        .Field("_buttonPreDoll", &DressUp::_buttonPreDoll)
        .Field("_buttonNextDoll", &DressUp::_buttonNextDoll)
        .Field("_buttonPreCatalog", &DressUp::_buttonPreCatalog)
        .Field("_buttonNextCatalog", &DressUp::_buttonNextCatalog)
        .Field("_down", &DressUp::_down)
        .Field("_icVariable", &DressUp::_icVariable)
        .Field("_highlight", &DressUp::_highlight)
        .Field("_listColor", &DressUp::_listColor)
        .Field("_colorSpecial", &DressUp::_colorSpecial)
        .Field("_colorHair", &DressUp::_colorHair)
        .Field("_scrollCollap", &DressUp::_scrollCollap)
        .Field("_btnPreCatalogCollap", &DressUp::_btnPreCatalogCollap)
        .Field("_btnNextCatalogCollap", &DressUp::_btnNextCatalogCollap)
        .Field("_icVariableCollap", &DressUp::_icVariableCollap)
        .Field("_highlightCollap", &DressUp::_highlightCollap)
        .Field("_listColorCollap", &DressUp::_listColorCollap)
        .Field("_colorSpecialCollap", &DressUp::_colorSpecialCollap)
        .Field("_colorHairCollap", &DressUp::_colorHairCollap)
        .Method("OnClickNextDoll", &DressUp::OnClickNextDoll)
        .Method("OnClickButtonChoose", &DressUp::OnClickButtonChoose)
        .Method("OnClickNextTab", &DressUp::OnClickNextTab)
        .Method("OnClickPreTab", &DressUp::OnClickPreTab)
        .Method("OnClickVariable", &DressUp::OnClickVariable)
        .Method("OnClickContinue", &DressUp::OnClickContinue)
        .Method("OnClickBack", &DressUp::OnClickBack)
        .Method("OnClickSetting", &DressUp::OnClickSetting);
}
