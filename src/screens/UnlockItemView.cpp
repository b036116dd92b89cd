/*
 * Handles the two answers to the rewarded-ad offer: both restore the UI layer and hide the popup,
 * but only unlocking passes the stored callback on to the ad request.
 */
#include "screens/UnlockItemView.h"

#include "core/IUIManager.h"
#include "engine/content/Registry.h"
#include "screens/AdRequests.h"

namespace {
constexpr int LAYER_NORMAL = 600;
void LayerBack() {
    if (IUIManager* ui = IUIManager::Current()) ui->SetUpLayerUI(LAYER_NORMAL);
}
}  // namespace

void UnlockItemView::Describe(engine::ClassBuilder<UnlockItemView>& c) {
    c.Base<Popup>().Method("OnClickUnlock", &UnlockItemView::OnClickUnlock).Method("OnClose", &UnlockItemView::OnClose);
}

void UnlockItemView::SetInfo(std::function<void(bool)> callback) {
    _callback = std::move(callback);
    OnShow();
}

void UnlockItemView::OnClickUnlock() {
    if (!CanClick()) return;
    LayerBack();
    auto callback = std::move(_callback);
    // Set to null explicitly, because a moved-from std::function is left in an unspecified state
    // and might still hold a target.
    _callback = nullptr;
    OnClickHide();
    AdRequests::ShowRewarded(std::move(callback));
}

void UnlockItemView::OnClose() {
    if (!CanClick()) return;
    LayerBack();
    _callback = nullptr;
    OnClickHide();
}
