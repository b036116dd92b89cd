/*
 * Publishes the state of the screens to the engine's state dump. Install registers a function for
 * each section, and these functions look up the live world, managers and map when called, so they
 * hold no state between dumps. Missing objects turn into null, false or empty lists rather than
 * errors, which lets a dump be taken at any moment, even before the UI exists.
 */
#include "screens/ScreensAutomation.h"

#include <nlohmann/json.hpp>

#include "core/GameManagerData.h"
#include "core/Scene.h"
#include "core/UserData.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/World.h"
#include "screens/LoadingScreen.h"
#include "screens/NightDayManager.h"
#include "screens/SelectRoomData.h"
#include "screens/UIManager.h"
#include "ui/Popup.h"

using Json = nlohmann::ordered_json;

namespace {

// Every live component of type T in drawing order (a pre-order walk of the scene), with its state.
template <class T>
Json Listed() {
    auto out = Json::array();
    engine::World* world = engine::World::Current();
    if (!world) return out;
    for (auto& root : world->Roots())
        root->VisitSubtree([&](const engine::Node& n) {
            // Leaves only this node; the walk goes on, and children of an inactive node fail the
            // same test themselves.
            if (!n.ActiveInHierarchy() || n.IsDestroyPending()) return;
            if (T* t = n.GetComponent<T>()) out.push_back({{"name", n.Name()}, {"state", t->StateName()}});
        });
    return out;
}

Json Loading() {
    const LoadingScreen* bar = LoadingScreen::Current();
    const GameManagerData* data = GameManagerData::IfExists();
    const UIManager* ui = UIManager::IfExists();
    // A null fill means there is no start-up bar at all, which differs from a bar standing at 0.
    return {{"startUpBar", bar ? Json(bar->Fill()) : Json(nullptr)},
            {"startUpBarShown", bar && bar->NodePtr() && bar->GetNode().ActiveInHierarchy()},
            {"isLoadDone", data && data->IsLoadDone},
            {"inGameLoading", ui && ui->IsLoadingShown()}};
}

Json Map() {
    const UIManager* ui = UIManager::IfExists();
    const SelectRoomData* map = ui ? ui->SelectRoomMap() : nullptr;
    // Null both without a UI manager and without an open map.
    return map ? map->Dump() : Json(nullptr);
}

Json DayNight() {
    engine::World* world = engine::World::Current();
    NightDayManager* nightDay = world ? world->FindObjectOfType<NightDayManager>() : nullptr;
    Json out = {{"isNight", UserData::IsNight()}, {"switching", nightDay && nightDay->IsSwitching()}};
    auto skeletons = Json::array();
    // Unset skeletons are written as "", so a position in this list matches the skeleton's index
    // in the manager. Without a manager the list stays empty.
    if (nightDay)
        for (size_t i = 0; i < nightDay->SkeletonCount(); ++i) skeletons.push_back(nightDay->AnimationOf(i));
    out["skeletons"] = skeletons;
    return out;
}

}  // namespace

void ScreensAutomation::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The functions themselves are handed over, not their results; calling them here would freeze
    // the state at start-up.
    engine::StateDump::Register("screens", Listed<Scene>);
    engine::StateDump::Register("popups", Listed<Popup>);
    engine::StateDump::Register("loading", Loading);
    engine::StateDump::Register("map", Map);
    engine::StateDump::Register("dayNight", DayNight);
}
