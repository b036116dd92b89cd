/*
 * Turns the trigger contacts a doll meets while it is dragged into pose, body and prop changes
 * that the release then reads. Entering a collider picks a reaction by its node's tag, and leaving
 * a seat, bed, ride or stage takes that state back. Both handlers ask Watching first, so once
 * DollPlacement::OnPointerUp has cleared the drag check, contacts made while the doll settles
 * change nothing here.
 */
#include "dolls/DollStatus.h"

#include "dolls/CombineSpine.h"
#include "engine/physics/Collider2D.h"
#include "props/CageController.h"
#include "props/CarpetController.h"
#include "props/HourseController.h"
#include "props/SeesawController.h"
#include "props/StageController.h"
#include "room/GamesManager.h"

namespace {

bool Has(const std::string& tag, const char* part) { return tag.find(part) != std::string::npos; }

// A prop controller on the collider's node or on the item it belongs to.
template <class T>
T* PropAt(engine::Collider2D& c) {
    // Climbs from the collider's node and stops at the first one holding an Item, after trying
    // that node too, so a prop nested under another does not pick up the outer one's controller.
    for (engine::Node* n = c.NodePtr(); n; n = n->Parent()) {
        if (T* t = n->GetComponent<T>()) return t;
        if (n->GetComponent<Item>()) break;
    }
    return nullptr;
}

}  // namespace

bool DollStatus::Watching() const {
    const DollController* doll = _doll.Get();
    return doll && doll->CheckDrag();
}

void DollStatus::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!Watching() || !other.NodePtr()) return;
    DollController& doll = *_doll.Get();
    engine::Node& n = other.GetNode();
    const std::string& tag = n.Tag();
    // No return here: a plain Sofa goes on to the substring test below, which also calls
    // ChangeTypeRegidbody(true). A tag that merely contains Sofa gets that call without the sit.
    if (tag == "Sofa") doll.ChangeAnimSit(true, &n);
    if (tag == "Chair" || tag == "ChairMakeHair") {
        doll.ChangeAnimSit(true, &n);
        return;
    }
    if (tag == "Bed") {
        doll.ChangeAnimSleep(true, n.Position());
        return;
    }
    if (tag == "Ground") {
        doll.ChangeTypeRegidbody(true);
        return;
    }
    if (Has(tag, "Wall")) {
        doll.ChangeTypeRegidbody(false);
        return;
    }
    if (Has(tag, "Sofa")) {
        doll.ChangeTypeRegidbody(true);
        return;
    }
    if (Has(tag, "Seesaw") || Has(tag, "Hourse")) {
        doll.ChangeAnimSit(true, &n);
        return;
    }
    if (tag == "Cage")
        if (auto* cage = PropAt<CageController>(other)) cage->OpenDoor();
}

void DollStatus::OnTriggerExit2D(engine::Collider2D& other) {
    if (!Watching() || !other.NodePtr()) return;
    DollController& doll = *_doll.Get();
    engine::Node& n = other.GetNode();
    const std::string& tag = n.Tag();
    if (tag == "Bed") {
        // An exit that arrives while this node is inactive leaves the sleep state as it was.
        if (GetNode().ActiveInHierarchy()) doll.ChangeAnimSleep(false, n.Position());
    } else if (tag == "Sofa" || tag == "Chair") {
        doll.SetAnimSit(false);
    } else if (tag == "Seesaw") {
        doll.SetAnimSit(false);
        if (auto* seesaw = PropAt<SeesawController>(other)) seesaw->BalanceSeesaw();
    } else if (tag == "Hourse") {
        doll.SetAnimSit(false);
        if (auto* horse = PropAt<HourseController>(other)) horse->ActiveAnim(false);
    } else if (tag == "Stage" || tag == "Stair") {
        doll.SetOutStage();
        // Lit only while some doll still stands on a stage.
        if (GamesManager* gm = GamesManager::IfExists()) gm->IsOnStage = StageController::AnyStageHasDoll();
        if (auto* stage = PropAt<StageController>(other)) stage->DisplayStar(false);
    } else if (tag == "GoRound") {
        doll.SetOutGoRound();
    } else if (tag == "Cage") {
        // Takes back emotion 5, which DollPlacement::CheckBounds gives a doll let go in a cage.
        doll.ChangeIdEmotion(0);
        if (CombineSpine* skin = doll.Combine()) skin->ChangeEmotionDefault(doll.IdEyes);
        doll.SetIsStage(false);
        if (auto* cage = PropAt<CageController>(other)) cage->CloseDoor();
    } else if (tag == "Cabin") {
        doll.IsOnTrain = false;
    } else if (tag == "Carpet") {
        if (auto* carpet = PropAt<CarpetController>(other)) carpet->UpdateAnim(false);
    }
}
