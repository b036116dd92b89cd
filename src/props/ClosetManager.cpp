/*
 * Connects the closet button to the DrawDress request and keeps the hint hand in step with two
 * stored flags. The click flag hides the hand in Start and on each enable, and OnClickCloset sets
 * it just before raising the request.
 */
#include "props/ClosetManager.h"

#include <spdlog/spdlog.h>

#include "core/UserData.h"
#include "room/GamesManager.h"

void ClosetManager::Start() {
    if (UserData::IsClickCloset() == 1) DisActiveHand();
    // A non-zero id means the listener is already on the button, so one click cannot run the
    // handler twice.
    if (engine::Button* button = _btnCloset.Get(); button && !_clickListener)
        _clickListener = button->AddListener([self = engine::Ref<ClosetManager>(this)] {
            if (ClosetManager* closet = self.Get()) closet->OnClickCloset();
        });
    if (UserData::IsDressUp() == 1 && UserData::IsClickCloset() == 0) SetActiveHand();
}

void ClosetManager::OnEnable() {
    PropController::OnEnable();
    if (UserData::IsClickCloset() == 1) DisActiveHand();
}

void ClosetManager::OnClickCloset() {
    // Tested before the flag is stored, so a press that opens nothing does not use up the hint.
    if (!GamesManager::DrawDress.HasHandler()) {
        spdlog::info("ClosetManager: nothing opens the draw-dress screen here");
        return;
    }
    SetDataClick();
    DisActiveHand();
    GamesManager::DrawDress.Invoke();
}

void ClosetManager::SetDataClick() { UserData::SetIsClickCloset(1); }

void ClosetManager::SetActiveHand(bool isActive) {
    if (engine::Node* hand = _hand.Get()) hand->SetActive(isActive);
}

bool ClosetManager::IsHandShown() const {
    const engine::Node* hand = _hand.Get();
    return hand && hand->ActiveSelf();
}

void ClosetManager::DumpState(nlohmann::ordered_json& out) const {
    out["hand"] = IsHandShown();
    out["clicked"] = UserData::IsClickCloset() == 1;
}
