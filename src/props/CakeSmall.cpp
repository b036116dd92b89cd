/*
 * Shows or hides a cake slice from the stored cut and its own eaten flag, worked out afresh on
 * enabling and on each room reveal.
 */
#include "props/CakeSmall.h"

#include "dolls/ItemEatable.h"
#include "props/BirthdayCake.h"

void CakeSmall::OnEnable() {
    PropController::OnEnable();
    SetActiveObj();
}

engine::Node* CakeSmall::Slice() const {
    Item* item = OwnItem();
    return item ? item->NodePtr() : NodePtr();
}

void CakeSmall::SetActiveObj() {
    engine::Node* slice = Slice();
    if (!slice) return;
    const auto* food = dynamic_cast<const ItemEatable*>(OwnItem());
    // The cast gives null for an item that is not ItemEatable, and such a slice counts as uneaten.
    slice->SetActive(BirthdayCake::IsCut() && !(food && food->IsEated));
}

bool CakeSmall::IsShown() const {
    const engine::Node* slice = Slice();
    return slice && slice->ActiveSelf();
}

void CakeSmall::DumpState(nlohmann::ordered_json& out) const {
    out["cut"] = BirthdayCake::IsCut();
    out["shown"] = IsShown();
}
