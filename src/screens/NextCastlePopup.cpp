/*
 * Offers a move to another castle, showing the picture of the one that follows the current room.
 * Opening works out that index afresh each time. Staying just closes the popup, while letting go
 * also sends the UI back to room selection; both need CanClick and hide the button frame.
 */
#include "screens/NextCastlePopup.h"

#include "core/IUIManager.h"
#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "room/GamesManager.h"
#include "ui/AudioManager.h"

namespace {
void Click() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
}
}  // namespace

void NextCastlePopup::Describe(engine::ClassBuilder<NextCastlePopup>& c) {
    c.Base<Popup>()
        .Field("_listCastle", &NextCastlePopup::_listCastle)
        .Field("_frameButton", &NextCastlePopup::_frameButton)
        .Method("OnCLickStay", &NextCastlePopup::OnCLickStay)
        .Method("OnClickLetGo", &NextCastlePopup::OnClickLetGo);
}

// Falls back to castle 0 for room 5, for a negative index and from the last castle on. Other rooms
// give the next index, so 1 gives 2.
int NextCastlePopup::NextCastleAfter(int roomIndex) {
    if (roomIndex == 5 || roomIndex < 0 || roomIndex >= CASTLE_COUNT - 1) return 0;
    return roomIndex + 1;
}

void NextCastlePopup::Open() {
    NormalShow();
    InitData();
}

void NextCastlePopup::InitData() {
    GamesManager* games = GamesManager::IfExists();
    _nextIndexRoom = NextCastleAfter(games ? games->RoomIndex : 0);
    for (size_t i = 0; i < _listCastle.size(); ++i)
        if (engine::Node* picture = _listCastle[i].Get()) picture->SetActive(static_cast<int>(i) == _nextIndexRoom);
    // Either button hides the frame, so it must be shown again on each opening.
    if (engine::Node* frame = _frameButton.Get()) frame->SetActive(true);
}

void NextCastlePopup::OnCLickStay() {
    if (!CanClick()) return;
    Click();
    if (engine::Node* frame = _frameButton.Get()) frame->SetActive(false);
    OnClickHide();
}

void NextCastlePopup::OnClickLetGo() {
    // Checked before OnClickHide, so a press that comes while clicks are refused changes nothing.
    if (!CanClick()) return;
    OnClickHide();
    Click();
    if (IUIManager* ui = IUIManager::Current()) ui->BackToSelectRoom();
    if (engine::Node* frame = _frameButton.Get()) frame->SetActive(false);
}
