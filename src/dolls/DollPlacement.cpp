#include "dolls/DollPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/UserData.h"
#include "dolls/DollController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "props/CabinController.h"
#include "props/CageController.h"
#include "props/CarpetController.h"
#include "props/HourseController.h"
#include "props/SeesawController.h"
#include "props/SofaController.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "sdk/SDKManager.h"
#include "ui/AudioManager.h"

namespace {

using Hits = std::vector<engine::Collider2D*>;

Hits AtPoint(engine::Vec3 p) {
    auto* physics = engine::Physics2D::Current();
    return physics ? physics->OverlapPointAll(p.XY()) : Hits{};
}

Hits InBox(const engine::Rect& r) {
    auto* physics = engine::Physics2D::Current();
    return physics ? physics->OverlapBoxAll(r.Center(), {r.Width(), r.Height()}, 0) : Hits{};
}

bool Live(const engine::Collider2D* c) { return c && c->NodePtr() && !c->IsDestroyPending(); }

bool Is(const engine::Collider2D& c, const char* tag) { return c.GetNode().CompareTag(tag); }

Item* OwnItemOf(const engine::Collider2D& c) { return c.GetNode().GetComponent<Item>(); }

// The prop controller of a collider's item (on the collider's node or the item's).
template <class T>
T* PropOf(const engine::Collider2D& c, Item* item) {
    if (T* t = c.GetNode().GetComponent<T>()) return t;
    return item && item->NodePtr() ? item->GetNode().GetComponent<T>() : nullptr;
}

bool IsStageTag(const engine::Node& n) { return n.CompareTag("Stage") || n.CompareTag("Stair"); }

bool ManagerFlag(bool GamesManager::* flag) {
    GamesManager* gm = GamesManager::IfExists();
    return gm && gm->*flag;
}

}  // namespace

DollController* DollPlacement::Doll() const { return GetComponent<DollController>(); }

Item* DollPlacement::ItemAbove(const engine::Collider2D& c) {
    for (engine::Node* n = c.NodePtr(); n; n = n->Parent())
        if (Item* item = n->GetComponent<Item>()) return item;
    return nullptr;
}

int DollPlacement::LayerForHeight(float y) {
    const int r = static_cast<int>(std::nearbyint(y));  // halves to the even neighbour
    const int index = y < 2 ? 20 * std::abs(r - 2) : 20 * std::abs(r - 18);
    return index > 200 ? 190 : index;
}

// ---------------------------------------------------------------- press

void DollPlacement::OnPointerDown(const engine::PointerEvent& e) {
    DollController* doll = Doll();
    if (!doll || ManagerFlag(&GamesManager::IsDressUp) || ManagerFlag(&GamesManager::IsOpenSettings) || doll->IsBlock)
        return;
    idChair = -1;
    doll->SetIsOnSleigh(false);  // cleared at each press, like the seat
    if (!doll->IsDressUp()) {
        UserData::SetIsClickDoll(true);
        if (!doll->IsOverUI()) {
            // A doll never dressed up is not picked up: the press asks to dress it.
            CameraController* cc = CameraController::IfExists();
            if (cc && cc->IsOnGameplay && GamesManager::DressUpSelectedDoll.HasHandler()) {
                GamesManager::DressUpSelectedDoll.Invoke(doll->IdDoll());
                if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
            }
            return;
        }
    }
    doll->Item::OnPointerDown(e);
    if (doll->TypeEmotion() == Configs::TYPE_EMOTION::SLEEP) {
        doll->ChangeIdEmotion(0);
        doll->ChangeEmoj(0);
    }
    isOnTable = false;
    if (AudioManager* audio = AudioManager::Instance()) audio->Vibrate();
    doll->IndexLayer = DRAG_LAYER;
    doll->GetNode().SetLocalRotation(0);
    doll->SetIndexLayer(DRAG_LAYER);  // held things go one above
}

// ---------------------------------------------------------------- release

void DollPlacement::OnPointerUp(const engine::PointerEvent&) {
    DollController* doll = Doll();
    if (!doll || ManagerFlag(&GamesManager::IsDressUp) || ManagerFlag(&GamesManager::IsOpenSettings) || doll->IsBlock ||
        !doll->IsDrag)
        return;
    if (GamesManager* gm = GamesManager::IfExists()) gm->DragItem(false);
    engine::Node& n = doll->GetNode();
    const engine::Vec3 p = n.Position();
    n.SetPosition({p.x, p.y, -1});
    if (!doll->CheckDrag()) return;
    doll->ClearCheckDrag();
    Settle(*doll);
    if (doll->IdParent != Item::NO_ID) {
        // Taken by a seat, a stage or a ride it rests there as it was placed. Carried up past
        // a wall it was still falling, and the floor check below landed it again, layered by
        // its height: behind the dresser, on the stage in front of it.
        if (engine::Rigidbody2D* body = doll->Body()) {
            body->SetIsKinematic(true);
            body->SetVelocity({0, 0});
        }
        return;
    }
    // Let go over a wall with its footprint already in a floor strip (feet on the front edge
    // of the upper floor), the doll would never *enter* that floor and would fall through it.
    doll->RestIfOnFloor();
}

void DollPlacement::SettleWhereLanded() {
    DollController* doll = Doll();
    if (!doll) return;
    // What the release found over the wall is no seat.
    idChair = -1;
    itemChair = nullptr;
    isOnTable = false;
    Settle(*doll);
}

void DollPlacement::Settle(DollController& doll) {
    CheckRayCastHit();
    CheckBounds();
    CheckSitOrSleep();
    doll.SetParentForItem();
    const Item* parent = itemChair.Get();
    const bool onStage = parent && parent->NodePtr() && doll.IdParent == parent->Id() && IsStageTag(parent->GetNode());
    if ((doll.IdParent == Item::NO_ID || onStage) && doll.IsSit()) doll.SetAnimSit(false);
    if (doll.TypeEmotion() == Configs::TYPE_EMOTION::SLEEP || doll.IsSit() || doll.IsStage() || doll.IsOnTrain ||
        doll.IsOnSleigh())
        return;
    doll.SetTypeEmotionKind(Configs::TYPE_EMOTION::DEFAULT);
    CheckLayer();
}

void DollPlacement::RememberSeat(Item& seat) {
    idChair = seat.Id();
    if (DollController* doll = Doll()) doll->SetTempIdParent(seat.Id());
    itemChair = &seat;
}

void DollPlacement::CheckRayCastHit() {
    DollController* doll = Doll();
    if (!doll) return;
    GamesManager* gm = GamesManager::IfExists();
    for (engine::Collider2D* hit : AtPoint(doll->GetNode().Position())) {
        if (!Live(hit)) continue;
        engine::Collider2D& c = *hit;
        Item* item = ItemAbove(c);
        if (item == doll) continue;  // its own hands, mouth, hair and sensor
        if (Is(c, "Wall")) {
            doll->ChangeTypeRegidbody(false);
            doll->SetIndexLayer(WALL_LAYER);
        }
        if ((Is(c, "Soap") || Is(c, "Basket")) && doll->SetClothes == 7)
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_TYPE::ON_BATH);
        if (!item) continue;
        if (Is(c, "Sofa") || Is(c, "Chair") || Is(c, "Seesaw") || Is(c, "Hourse") || Is(c, "ChairMakeHair") ||
            Is(c, "Carpet")) {
            RememberSeat(*item);
        } else if (Is(c, "Stage") || Is(c, "Stair")) {
            if (gm) gm->IsOnStage = true;
            RememberSeat(*item);
            if (!doll->IsStage() && gm) gm->DollInStage();
            doll->SetIsStage(true);
        } else if (Is(c, "GoRound") || Is(c, "Cage") || Is(c, "Sleigh")) {
            RememberSeat(*item);
            if (Is(c, "Sleigh")) doll->SetIsOnSleigh(true);
            else doll->SetIsStage(true);
            if (Is(c, "Cage"))
                if (auto* cage = PropOf<CageController>(c, item)) cage->CloseDoor();
        } else if (Is(c, "Cabin")) {
            if (auto* cabin = PropOf<CabinController>(c, item)) {
                cabin->SetDataDoll(*doll);
                if (Item* train = cabin->Train() ? cabin->Train()->TrainItem() : nullptr) itemChair = train;
                else itemChair = item;
                doll->IsOnTrain = true;
            }
        }
    }
}

bool DollPlacement::JoinChildren(Item& seat) {
    DollController* doll = Doll();
    auto& list = seat.ListChild();
    if (std::find(list.begin(), list.end(), engine::Ref<Item>(doll)) != list.end()) return false;
    list.emplace_back(doll);
    return true;
}

void DollPlacement::AttachTo(Item& seat) {
    DollController* doll = Doll();
    doll->SetParentItem(&seat.GetNode());
    doll->IdParent = seat.Id();
}

void DollPlacement::CheckBounds() {
    DollController* doll = Doll();
    if (!doll) return;
    for (engine::Collider2D* hit : InBox(doll->SpriteBounds())) {
        if (!Live(hit)) continue;
        engine::Collider2D& c = *hit;
        Item* item = ItemAbove(c);
        if (!item || item == doll || item->Id() != idChair) continue;
        engine::Node& n = doll->GetNode();
        if (Is(c, "Chair") || Is(c, "Hourse") || Is(c, "ChairMakeHair")) {
            const engine::Vec3 at = c.GetNode().Position();
            n.SetPosition({at.x, at.y + CHAIR_LIFT, -1});
            if (!Is(c, "Hourse"))
                if (engine::Node* centre = item->Center()) {
                    const engine::Vec3 m = centre->Position();
                    n.SetPosition({m.x, m.y, -1});
                }
            if (Is(c, "Hourse")) {
                PellimarSDK::SDKManager::AddTrackingEvent("Hourse_Run");
                if (auto* horse = PropOf<HourseController>(c, item)) horse->UpdateStatusHouse(doll->Body(), *doll, doll->IsSit());
            }
            AttachTo(*item);
            item->SetLayerListChild(*item);
            if (JoinChildren(*item)) {
                item->SetLayerListChild(*item);
                return;
            }
        }
        if (Is(c, "Sofa")) {
            AttachTo(*item);
            doll->SetAnimSit(true);
            const auto* sofa = PropOf<SofaController>(c, item);
            const auto seat = sofa ? sofa->CheckSitPoint(n.Position()) : std::nullopt;
            const engine::Vec3 local = seat ? *seat : engine::Vec3{0, 0, 0};
            n.SetLocalPosition({local.x, local.y, -1});
            if (JoinChildren(*item)) return;
        }
        const bool ride = Is(c, "Stage") || Is(c, "Stair") || Is(c, "GoRound") || Is(c, "Cage") || Is(c, "Sleigh") ||
                          Is(c, "Carpet");
        if (ride && doll->IdParent == Item::NO_ID) {
            AttachTo(*item);
            if (Is(c, "Cage")) {
                doll->ChangeIdEmotion(5);
                doll->SetTypeEmotion();
                doll->ChangeEmoj(5);
            }
            if (Is(c, "Carpet"))
                if (auto* carpet = PropOf<CarpetController>(c, item)) {
                    carpet->UpdateAnim(true);
                    if (engine::Node* point = carpet->GetNearestPoint(n)) {
                        const engine::Vec3 at = point->Position();
                        n.SetPosition({at.x, at.y, n.Position().z});
                    }
                }
            const bool added = JoinChildren(*item);
            item->SetLayerListChild(*item);
            if (added) return;
        }
        if (Is(c, "Seesaw")) SitOnSeesaw(c, *item);
    }
}

void DollPlacement::SitOnSeesaw(const engine::Collider2D& c, Item& seesaw) {
    DollController* doll = Doll();
    auto* controller = PropOf<SeesawController>(c, &seesaw);
    if (!doll || !controller) return;
    controller->UpdateStatus(*doll, idChair);
    // Seated by the seesaw itself, whatever the sensor last met on the way (leaving the plank
    // for a seat's zone above it stands the doll up for a moment).
    if (doll->IdParent == seesaw.Id()) doll->SetAnimSit(true);
}

void DollPlacement::CheckSitOrSleep() {
    DollController* doll = Doll();
    if (!doll) return;
    Item* seat = itemChair.Get();
    // Seated by what it is doing now: carried across a chair onto the sofa, the sensor meets
    // the sofa before it leaves the chair, and that leaving stands the doll up and forgets the
    // seat it entered last; the sofa then sits it down again at release.
    // Only a seat seats it: a doll let go on a stage whose sensor still touches a seat beside
    // it (castle 0's seesaw) stands on the stage.
    if (doll->IsSit() && seat && !IsStageTag(seat->GetNode())) {
        doll->ForgetBed();
        seat->SetLayerListChild(*seat);
        doll->ChangeIdEmotion(6);
        return;
    }
    if (doll->IsSleep()) doll->LieDown();
}

// ---------------------------------------------------------------- a standing doll's layer

void DollPlacement::CheckLayer() {
    DollController* doll = Doll();
    if (!doll) return;
    const int index = LayerForHeight(doll->GetNode().Position().y);
    doll->IndexLayer = index;
    doll->SetIndexLayer(index);
    const engine::Node* leg = doll->Leg();
    CheckRaycastFormLeg(leg ? leg->Position() : doll->GetNode().Position(), true);
    // Seated by its feet on a seesaw's seat: the seesaw has layered it among its riders.
    if (doll->TypeEmotion() == Configs::TYPE_EMOTION::SIT) return;
    if (!isOnTable) CheckMaxlayer();
}

void DollPlacement::CheckRaycastFormLeg(engine::Vec3 point, bool isFoot) {
    DollController* doll = Doll();
    if (!doll) return;
    engine::Node& n = doll->GetNode();
    for (engine::Collider2D* hit : AtPoint(point)) {
        if (!Live(hit)) continue;
        engine::Collider2D& c = *hit;
        const float y = n.Position().y;
        Item* own = OwnItemOf(c);
        if (own == doll) continue;
        if (Is(c, "Table")) {
            if (own) {
                const bool above = y > own->GetNode().Position().y;
                if (above) isOnTable = true;
                doll->SetIndexLayer(own->IndexLayer + (above ? -2 : 2));
            }
        } else if (!Is(c, "Ground") && !Is(c, "Sink") && !Is(c, "BG") && !Is(c, "Leg") && !Is(c, "Model") && own) {
            doll->SetIndexLayer(own->IndexLayer + (y > own->GetNode().Position().y ? -1 : 1));
        }
        if (Is(c, "Wall")) {
            doll->ChangeTypeRegidbody(false);
            doll->SetIndexLayer(WALL_LAYER);
        }
        if (!isFoot) continue;
        if (Is(c, "Sofa") || Is(c, "Chair") || Is(c, "Hourse")) {
            const engine::Vec3 at = c.GetNode().Position();
            n.SetPosition({at.x, at.y, -1});
            if (doll->IdParent != Item::NO_ID) doll->SetAnimSit(true);
        } else if (Is(c, "Seesaw")) {
            // Feet on a seat: the doll sits on it as if let go there, a child of the seesaw
            // (moved to its end but left loose, it floated there and was lost on a restart).
            if (Item* seesaw = ItemAbove(c)) {
                RememberSeat(*seesaw);
                SitOnSeesaw(c, *seesaw);
                if (doll->IdParent == seesaw->Id()) {
                    CheckSitOrSleep();
                    return;
                }
            }
            const engine::Vec3 at = c.GetNode().Position();
            n.SetPosition({at.x + (n.Position().x > at.x ? SEESAW_END : -SEESAW_END), at.y, -1});
            doll->SetAnimSit(true);
        }
    }
}

void DollPlacement::CheckMaxlayer() {
    DollController* doll = Doll();
    if (!doll) return;
    engine::Node& n = doll->GetNode();
    int highest = 0;
    for (engine::Collider2D* hit : InBox(doll->SpriteBounds())) {
        if (!Live(hit)) continue;
        engine::Collider2D& c = *hit;
        Item* other = OwnItemOf(c);
        if (!other || other == doll || c.GetNode().Name() == n.Name() || Is(c, "Ground") || Is(c, "BG")) continue;
        if (n.Position().y < other->GetNode().Position().y) {
            if (!other->IsDollHolding) highest = std::max(highest, other->IndexLayer);
        } else {
            if (other->IdParent != Item::NO_ID) break;
            doll->IndexLayer = other->IndexLayer - 2;
        }
    }
    doll->SetIndexLayer(highest > doll->IndexLayer ? highest + 1 : doll->IndexLayer);
}
