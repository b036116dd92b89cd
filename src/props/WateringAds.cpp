/*
 * Passes a press on to the holdable's own handling only when the unlock is open; otherwise the
 * press becomes an unlock request whose callback removes the badge. The unlock is looked up at
 * each press, so no locked state is kept here.
 */
#include "props/WateringAds.h"

#include "core/Configs.h"
#include "core/IUIManager.h"
#include "props/PropController.h"
#include "props/PropUnlock.h"

bool WateringAds::IsUnlocked() { return PropUnlock::IsOpen(Configs::IS_OPEN_WARTERING); }

void WateringAds::ShowBadge(bool isShown) {
    if (engine::Node* badge = _icAds.Get()) badge->SetActive(isShown);
}

void WateringAds::Start() {
    ItemDataController::Start();
    ShowBadge(!IsUnlocked());
}

void WateringAds::OnPointerDown(const engine::PointerEvent& e) {
    if (const IUIManager* ui = IUIManager::Current(); ui && ui->IsShowPopup()) return;
    PropController::PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
    if (IsUnlocked()) {
        ItemDataController::OnPointerDown(e);
        return;
    }
    PropUnlock::Request request{Configs::IS_OPEN_WARTERING, EVENT_UNLOCK, NodePtr(), true};
    // The can may be gone when the answer comes, so the callback goes through a Ref.
    PropUnlock::Ask(this, std::move(request), [ref = engine::Ref<WateringAds>(this)] {
        if (WateringAds* self = ref.Get()) self->ShowBadge(false);
    });
}

void WateringAds::DumpState(nlohmann::ordered_json& out) const { out["locked"] = !IsUnlocked(); }
