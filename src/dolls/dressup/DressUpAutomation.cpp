/*
 * Builds a JSON snapshot of the dress-up state and registers the builder with the state dump under
 * "dressUp". The screen and the stage controller are looked up anew on each run and independently
 * of each other, so either may be absent. Without a screen the step, layout, catalogue and item
 * keys are left out; without a stage "chosen" is left out, while the other stage values fall back
 * to an empty list, null, -1 or false.
 */
#include "dolls/dressup/DressUpAutomation.h"

#include <nlohmann/json.hpp>

#include "dolls/DollController.h"
#include "dolls/dressup/DressUp.h"
#include "dolls/dressup/DressUpController.h"
#include "dolls/dressup/ItemPreview.h"
#include "dolls/dressup/ItemUnlock.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/World.h"

namespace {

using Json = nlohmann::ordered_json;

// NONE breaks out of the switch to the final return, which also catches a value outside the listed
// ones, so a string comes back on every path.
const char* LockName(ItemSO::LOCK_TYPE lock) {
    switch (lock) {
        case ItemSO::LOCK_TYPE::ADS: return "ADS";
        case ItemSO::LOCK_TYPE::BONUS: return "BONUS";
        case ItemSO::LOCK_TYPE::NONE: break;
    }
    return "NONE";
}

Json DollJson(const DollController& doll) {
    return {{"idDoll", doll.IdDoll()}, {"dress", doll.IdDress()}, {"hair", doll.IdHair()},
            {"hairColor", doll.IdHairColor()}, {"hat", doll.IdHat()}, {"accHand", doll.IdAccHand()},
            {"setClothes", doll.SetClothes}, {"active", doll.GetNode().ActiveInHierarchy()}};
}

Json Dump() {
    Json j = Json::object();
    engine::World* world = engine::World::Current();
    DressUp* screen = world ? world->FindObjectOfType<DressUp>(true) : nullptr;
    DressUpController* stage = DressUpController::IfExists();
    // A screen already on its way back to the room counts as closed, yet its step and items are
    // still written below.
    j["open"] = screen != nullptr && !screen->IsLeaving();
    Json copies = Json::array();
    // A copy that is gone becomes null instead of being skipped, so positions in "dolls" keep
    // matching indexDoll.
    if (stage)
        for (const auto& copy : stage->ListDolls)
            copies.push_back(copy ? DollJson(*copy) : Json(nullptr));
    j["dolls"] = std::move(copies);
    j["indexDoll"] = stage ? stage->IndexDoll : -1;
    j["selectedDoll"] = stage && stage->SelectedDoll ? Json(stage->SelectedDoll->IdDoll()) : Json(nullptr);
    if (screen) {
        const DressUpSteps& steps = screen->Steps();
        j["step"] = steps.Step();
        j["currentStep"] = steps.CurrentStep();
        j["isSelected"] = steps.IsSelected();
        j["layout"] = screen->IsCollapsibleLayout() ? "collapsible" : "normal";
        const CatalogSOPtr catalog = screen->CatalogOnScreen();
        j["catalog"] = catalog ? Json(catalog->Name()) : Json(nullptr);
        Json items = Json::array();
        for (size_t i = 0; i < screen->ItemsOnScreen().size(); ++i) {
            const ItemSOPtr& item = screen->ItemsOnScreen()[i];
            // Buttons pair with items by index and may be fewer: with five items and three
            // buttons, the last two items report selected as false.
            const ItemPreview* button = i < screen->Buttons().size() ? screen->Buttons()[i].Get() : nullptr;
            items.push_back({{"id", item->ItemID()}, {"name", item->Name()}, {"lock", LockName(item->LockType())},
                             {"locked", ItemUnlock::IsLocked(*item)},
                             {"selected", button != nullptr && button->IsSelected()}});
        }
        j["items"] = std::move(items);
    }
    if (stage)
        j["chosen"] = {{"dress", stage->IdDress}, {"hair", stage->IdHair}, {"hat", stage->IdHat},
                       {"accHand", stage->IdAccHand}, {"hairColor", stage->IdColorHair}};
    j["IsDressUp"] = stage ? stage->IsDressUp : false;
    return j;
}

}  // namespace

void DressUpAutomation::Install() {
    engine::StateDump::Register("dressUp", [] { return Dump(); });
}
