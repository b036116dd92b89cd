/*
 * Runs the shared part of the food machines: collecting their items, starting and stopping the
 * animator, and dispensing. InitData fills _listFood from the room and must run before Dispense
 * can find anything. The subclass says through Takes, Stock and Present which food it wants, where
 * it is counted and where it is put. The animator's enabled flag doubles as the sign that a
 * hand-out is under way.
 */
#include "props/FoodDispenser.h"

#include "room/GamesManager.h"
#include "ui/ToastService.h"

void FoodDispenser::Start() { InitData(); }

void FoodDispenser::InitData() {
    // Clearing first lets the set-up run again without listing an item twice.
    _listFood.clear();
    GamesManager* gm = GamesManager::IfExists();
    if (!gm) return;
    // The open room's items, in template order.
    for (const auto& ref : gm->ListItem) {
        auto* food = dynamic_cast<DispensedFood*>(ref.Get());
        if (!food || food->IsDestroyPending() || !Takes(*food)) continue;
        // The test comes before the append, so exactly SLOTS items still reach Restore; one more
        // matching item leaves the function without it.
        if (static_cast<int>(_listFood.size()) == FoodStock::SLOTS) return;
        _listFood.emplace_back(food);
    }
    Restore();
}

void FoodDispenser::Restore() {
    for (const auto& ref : _listFood)
        if (DispensedFood* food = ref.Get(); food && Stock().IsOut(food->Slot())) food->GetNode().SetActive(true);
}

engine::Animator* FoodDispenser::Anim() const {
    if (engine::Animator* a = _animator.Get()) return a;
    return GetComponent<engine::Animator>();
}

bool FoodDispenser::IsAnimatorRunning() const {
    const engine::Animator* a = Anim();
    return a && a->Enabled();
}

bool FoodDispenser::StartAnimator(bool trigger) {
    engine::Animator* a = Anim();
    // A machine that is already running ignores further starts, so pressing quickly does not
    // restart the animation.
    if (!a || a->Enabled()) return false;
    a->SetEnabled(true);
    if (trigger) a->SetTrigger("Play");
    return true;
}

void FoodDispenser::DisableAnimator() {
    if (engine::Animator* a = Anim()) a->SetEnabled(false);
}

FoodDispenser::Outcome FoodDispenser::Dispense() {
    // Stopping comes before every early return; an animator left enabled would make StartAnimator
    // refuse the next press.
    DisableAnimator();
    const FoodStock& stock = Stock();
    if (stock.IsFull()) {
        if (ToastService* toast = ToastService::IfExists()) toast->ShowToast(stock.LimitMessage());
        return Outcome::AT_LIMIT;
    }
    for (const auto& ref : _listFood) {
        DispensedFood* food = ref.Get();
        // Hidden is judged by the node's own active flag, not by the stored slot key.
        if (!food || !food->NodePtr() || food->GetNode().ActiveSelf()) continue;
        food->OnDispensed();
        Present(*food);
        stock.Dispensed(food->Slot());
        return Outcome::DISPENSED;
    }
    return Outcome::NONE_LEFT;
}

void FoodDispenser::DumpState(nlohmann::ordered_json& out) const {
    int shown = 0;
    for (const auto& ref : _listFood)
        if (const DispensedFood* food = ref.Get(); food && food->NodePtr() && food->GetNode().ActiveSelf()) ++shown;
    out["count"] = Stock().Count();
    out["limit"] = Stock().Limit();
    out["foods"] = _listFood.size();
    out["shown"] = shown;
    out["running"] = IsAnimatorRunning();
}

void FoodDispenser::MoveTo(DispensedFood& food, const engine::Node* at) {
    if (!at) return;
    const engine::Vec3 p = at->Position();
    food.GetNode().SetPosition({p.x, p.y, food.GetNode().Position().z});
}
