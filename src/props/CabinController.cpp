/*
 * Seats a doll in a cabin: moves it to the seat, makes it a child of the train item and gives it
 * the cabin's layer.
 */
#include "props/CabinController.h"

#include "props/TrainController.h"
#include "room/Item.h"

void CabinController::SetDataDoll(Item& doll) {
    TrainController* train = _train.Get();
    Item* trainItem = train ? train->TrainItem() : OwnItem();
    if (!trainItem || !doll.NodePtr()) return;
    engine::Node& n = doll.GetNode();
    if (const engine::Node* seat = _originPos.Get()) {
        const engine::Vec3 at = seat->Position();
        // Only x and y come from the seat; the doll keeps its own z.
        n.SetPosition({at.x, at.y, n.Position().z});
    }
    doll.SetParentItem(&trainItem->GetNode());
    doll.IndexLayer = _layerInCabin;
    doll.SetIndexLayer(_layerInCabin);
    doll.IdParent = trainItem->Id();
}
