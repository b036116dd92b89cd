/*
 * Pairs showing the food with clearing its eaten flag, and eating it with reporting its slot to
 * the stock.
 */
#include "props/DispensedFood.h"

void DispensedFood::OnDispensed() {
    IsEated = false;
    GetNode().SetActive(true);
}

void DispensedFood::SetEated(bool isEated, DollController* doll) {
    if (!isEated || IsEated) return;
    ItemEatable::SetEated(true, doll);
    Stock().Eaten(Slot());
}

void DispensedFood::DumpState(nlohmann::ordered_json& out) const {
    ItemEatable::DumpState(out);
    out["slot"] = Slot();
    out["out"] = Stock().IsOut(Slot());
}
