/*
 * Supplies the ad layer with a countdown panel and toasts. The panel is created on the first
 * ShowAdsBreak and reused afterwards; the query and stop methods look only at an existing panel
 * and never create one. Callers continue through the callback they pass in, which also runs when
 * there is no panel to show.
 */
#include "sdk/AdScreensHost.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Registry.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "sdk/AdStack.h"
#include "sdk/Adbreak.h"
#include "sdk/PL_Utils.h"
#include "ui/ToastService.h"

namespace PellimarSDK {

void AdScreensHost::Awake() {
    if (engine::World* w = engine::World::Current(); w && NodePtr()) w->DontDestroyOnLoad(GetNode().Root());
    // Takes the slot only when it is empty, so an IAdScreens that was installed earlier keeps its
    // place.
    if (!AdStack::Screens()) AdStack::SetScreens(this);
}

// Clears the slot only if it still points at this object; an implementation that has replaced it
// stays installed.
void AdScreensHost::OnDestroy() { AdStack::Uninstall(static_cast<IAdScreens*>(this)); }

void AdScreensHost::DelayShowSplash(std::function<void()> onShown) {
    if (onShown) onShown();
}

Adbreak* AdScreensHost::Panel() {
    if (Adbreak* panel = _frameAdsBrek.Get()) return panel;
    engine::Node& canvasNode = *GetNode().CreateChild("AdsBreakCanvas");
    canvasNode.SetLayer(engine::Layers::NameToLayer("UI"));
    canvasNode.AddComponent<engine::CanvasScaler>();
    canvasNode.AddComponent<engine::Canvas>()->SetSortingOrder(SORTING_ORDER);
    engine::Node* node = engine::Instantiate(ADS_BREAK_TEMPLATE, &canvasNode);
    Adbreak* panel = node ? node->GetComponent<Adbreak>() : nullptr;
    if (!panel) {
        PL_Utils::Log("no countdown panel template; interstitials go without the countdown", PL_Utils::LogType::Warning);
        return nullptr;
    }
    // Kept inactive until ShowAdsBreak, so IsAdsBreakShowing stays false while the panel is merely
    // built.
    node->SetActive(false);
    _frameAdsBrek = panel;
    return panel;
}

void AdScreensHost::ShowAdsBreak(std::function<void()> onDone) {
    Adbreak* panel = Panel();
    if (!panel) {
        // The caller waits for this callback before going on, so it has to run even without a
        // countdown.
        if (onDone) onDone();
        return;
    }
    panel->GetNode().SetActive(true);
    panel->SetData(std::move(onDone));
}

bool AdScreensHost::IsAdsBreakShowing() const {
    const Adbreak* panel = _frameAdsBrek.Get();
    return panel && panel->GetNode().ActiveInHierarchy();
}

void AdScreensHost::StopAdsBreak() {
    if (Adbreak* panel = _frameAdsBrek.Get()) panel->StopCountDown();
}

void AdScreensHost::ShowToast(const std::string& message) {
    if (ToastService* toasts = ToastService::Instance()) toasts->ShowToast(message);
}

}  // namespace PellimarSDK
