#include "props/KnifeController.h"

#include "core/Configs.h"
#include "core/UserData.h"
#include "engine/physics/Collider2D.h"
#include "props/BirthdayCake.h"

void KnifeController::OnTriggerEnter2D(engine::Collider2D& other) {
    // Only while the player carries it: a knife lying beside the cake (a room just loaded
    // with the two touching) cuts nothing.
    if (!IsItemDragged() || !other.NodePtr() || !other.GetNode().CompareTag("Cake") || BirthdayCake::IsCut()) return;
    // Only a birthday cake is cut (food that happens to share the tag is not).
    BirthdayCake* cake = nullptr;
    for (engine::Node* n = other.NodePtr(); n && !cake; n = n->Parent()) cake = n->GetComponent<BirthdayCake>();
    if (!cake) return;
    UserData::SetUniqueKey(Configs::CAKE_SMALL);
    cake->EnableCake();
}
