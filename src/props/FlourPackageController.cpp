/*
 * Hands out dough from the bag in two stages. A press merely starts the animator; the animation's
 * event then calls Dispense in the base class, which picks a hidden piece and comes back here
 * through Present to place it. The stored slot keys decide which pieces Restore shows.
 */
#include "props/FlourPackageController.h"

#include "props/FlourController.h"
#include "room/Room.h"

bool FlourPackageController::Takes(const DispensedFood& food) const {
    return dynamic_cast<const FlourController*>(&food) != nullptr;
}

void FlourPackageController::Restore() {
    for (const auto& ref : _listFood)
        if (DispensedFood* food = ref.Get()) food->GetNode().SetActive(Stock().IsOut(food->Slot()));
}

void FlourPackageController::OnPointerDown(const engine::PointerEvent& e) {
    FoodDispenser::OnPointerDown(e);
    StartAnimator(false);
    PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
}

Item* FlourPackageController::Holder() const {
    const Item* bag = OwnItem();
    const engine::Node* from = bag ? bag->NodePtr() : NodePtr();
    // The walk starts above the bag's own item, so the bag can't be its own holder, and it ends at
    // the room's node: a bag standing directly in the room has no holder.
    for (engine::Node* n = from ? from->Parent() : nullptr; n; n = n->Parent()) {
        if (n->GetComponent<Room>()) return nullptr;
        if (Item* item = n->GetComponent<Item>()) return item;
    }
    return nullptr;
}

void FlourPackageController::Present(DispensedFood& food) {
    MoveTo(food, _originPos.Get());
    PlaySound(Configs::SOUND_TYPE::BLINK);
    food.SetIndexLayer(DOUGH_LAYER);
    Item* holder = Holder();
    // Without a holder the dough keeps the parent it had and just its position and layer change.
    if (!holder) return;
    // The dough (not the bag) joins the table's things and is drawn with them.
    food.SetParentItem(&holder->GetNode());
    food.IdParent = holder->Id();
    food.CheckAddChild(*holder);
    holder->SetLayerListChild(*holder);
}
