/*
 * Runs the unlock of a prop: Ask picks a way to the rewarded ad and hands it one callback, and
 * that callback ends in Grant or in a toast. The answer may come much later, so the callback holds
 * guarded references to the owner and the effect node.
 */
#include "props/PropUnlock.h"

#include <spdlog/spdlog.h>

#include "core/IUIManager.h"
#include "core/UserData.h"
#include "engine/scene/Node.h"
#include "engine/store/Settings.h"
#include "room/GamesManager.h"
#include "sdk/AdStack.h"
#include "sdk/SDKManager.h"
#include "ui/ToastService.h"

bool PropUnlock::IsOpen(const std::string& openKey) {
    return !openKey.empty() && engine::Settings::Instance().GetInt(openKey, 0) == 1;
}

bool PropUnlock::PopupShown() {
    const IUIManager* ui = IUIManager::Current();
    return ui && ui->IsShowPopup();
}

void PropUnlock::Grant(const Request& request) {
    // Counted first, so CheckShowNextCastle runs with this unlock included.
    UserData::SetCountItemUnLock(UserData::CountItemUnLock() + 1);
    if (GamesManager* gm = GamesManager::IfExists()) {
        gm->CheckShowNextCastle();
        if (request.EffectAt) gm->ShowEff(request.EffectAt);
    }
    if (!request.OpenKey.empty()) engine::Settings::Instance().SetInt(request.OpenKey, 1);
    if (!request.EventName.empty()) PellimarSDK::SDKManager::AddTrackingEvent(request.EventName);
}

void PropUnlock::Ask(const engine::Object* owner, Request request, std::function<void()> onOpened) {
    engine::RefBase guard(owner);
    engine::Ref<engine::Node> effectAt(request.EffectAt);
    Done done = [guard, effectAt, request, onOpened = std::move(onOpened)](bool success) mutable {
        // Stops only when an owner was given and is now gone; a request made with a null owner
        // still goes through.
        if (guard.IsSet() && !guard.Raw()) return;
        if (!success) {
            if (!request.ToastOnFailure) return;
            if (ToastService* toast = ToastService::IfExists()) toast->ShowToast(NO_ADS_TOAST);
            return;
        }
        // The raw pointer in the copied request may be stale by now. The Ref gives the live node
        // or null, and Grant skips the sparkle on null.
        request.EffectAt = effectAt.Get();
        Grant(request);
        if (onOpened) onOpened();
    };
    // With ThroughPopup true and only ShowRewarded installed, way has no handler and the request
    // goes to ShowRewarded.
    const SingleHandler<Done>& way = request.ThroughPopup ? ShowUnlockItem : ShowRewarded;
    const SingleHandler<Done>& other = request.ThroughPopup ? ShowRewarded : ShowUnlockItem;
    if (way.HasHandler()) {
        way.Invoke(std::move(done));
    } else if (other.HasHandler()) {
        other.Invoke(std::move(done));
    } else if (PellimarSDK::IMediationManager* ads = PellimarSDK::AdStack::Mediation()) {
        ads->ShowRewarded(std::move(done));
    } else {
        spdlog::info("unlock {}: no rewarded ad way installed", request.OpenKey);
        done(false);
    }
}
