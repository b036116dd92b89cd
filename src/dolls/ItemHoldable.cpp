/*
 * Moves an item between the room and a doll's hand, with _currentDoll, IsRightHand, IsHolding and
 * IsDollHolding as the shared state. While the item is dragged, touching a free hand records an
 * offer in _currentDoll and IsRightHand; leaving that hand withdraws it. Release runs
 * CheckHoldItem, which looks for hands afresh under the sprite and either turns the offer into a
 * hold or puts the item back. WithdrawOffer relies on IsRightHand still naming the offered hand,
 * so it has to run before that field changes.
 */
#include "dolls/ItemHoldable.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "dolls/DollController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/NodeTweens.h"
#include "room/GamesManager.h"
#include "room/ItemData.h"

namespace {

bool Asleep(const DollController& doll) { return doll.TypeEmotion() == Configs::TYPE_EMOTION::SLEEP; }

bool HandBusy(const DollController& doll, bool right) {
    return right ? doll.IsHoldedRightHand() : doll.IsHoldedLeftHand();
}

// "RightHand" -> right, "LeftHand" -> left, anything else -> none.
int HandOf(const engine::Collider2D& c) {
    if (!c.NodePtr()) return -1;
    if (c.GetNode().CompareTag("RightHand")) return 1;
    if (c.GetNode().CompareTag("LeftHand")) return 0;
    return -1;
}

// Hands first, the hand nearest the item's centre first (a cup let go between two hands goes
// to the one it is over), everything else after in the order found.
void NearestHandsFirst(std::vector<engine::Collider2D*>& hits, engine::Vec2 centre) {
    // Squared distance is enough for ordering: with the centre at (0, 0), hands at (3, 0) and (1,
    // 0) give 9 and 1, so the second comes first. Non-hands and null pointers get infinity and
    // sort behind.
    auto distance = [&](const engine::Collider2D* c) {
        if (!c || !c->NodePtr() || HandOf(*c) < 0) return std::numeric_limits<float>::infinity();
        const engine::Vec3 at = c->GetNode().Position();
        return (at.x - centre.x) * (at.x - centre.x) + (at.y - centre.y) * (at.y - centre.y);
    };
    // Two infinite distances compare as equal, so the stable sort is what keeps the non-hands in
    // the order found.
    std::stable_sort(hits.begin(), hits.end(), [&](auto* a, auto* b) { return distance(a) < distance(b); });
}

}  // namespace

DollController* ItemHoldable::DollOf(const engine::Collider2D& part) {
    if (!part.NodePtr()) return nullptr;
    // The search starts at the parent, so a DollController on the collider's own node is not
    // considered.
    for (engine::Node* n = part.GetNode().Parent(); n; n = n->Parent())
        if (auto* doll = n->GetComponent<DollController>()) return doll;
    return nullptr;
}

bool ItemHoldable::CanBeHeld() const {
    return Type != Configs::ITEM_DATA_TYPE::ITEM && Type != Configs::ITEM_DATA_TYPE::DRAGABLE;
}

DollController* ItemHoldable::CurrentDoll() const { return _currentDoll.Get(); }

void ItemHoldable::WriteHolderRecord(ItemData& record) const {
    record.IsHolding = IsHolding;
    record.IsRightHand = IsRightHand;
    record.IdDollHolder = IdDollHolder;
}

void ItemHoldable::RestoreHolder(bool isHolding, bool isRightHand, int idDollHolder) {
    IsHolding = isHolding;
    IsRightHand = isRightHand;
    IdDollHolder = idDollHolder;
    // The fields are copied before this exit and stay set when no matching doll is found below,
    // which lets RestoreIntoHandOf finish the job once the holder exists.
    if (!IsHolding || IdDollHolder == -1) return;
    GetNode().SetLocalScale(engine::Vec3::One());
    GamesManager* gm = GamesManager::IfExists();
    if (!gm) return;
    for (const auto& ref : gm->ListDolls) {
        auto* doll = dynamic_cast<DollController*>(ref.Get());
        if (!doll || doll->IdDoll() != IdDollHolder) continue;
        doll->HoldingItemWhenSpawn(*this, IsRightHand);
        _currentDoll = doll;
        IsDollHolding = true;
        return;
    }
}

void ItemHoldable::ClearHolder() {
    IsHolding = false;
    IsDollHolding = false;
    IdDollHolder = -1;
}

void ItemHoldable::WithdrawOffer() {
    DollController* doll = _currentDoll.Get();
    // The doll is forgotten whatever happens next. Its hand is lowered just when the doll is awake
    // and that hand is empty, so an object really held there is not disturbed.
    _currentDoll = nullptr;
    if (!doll || Asleep(*doll) || HandBusy(*doll, IsRightHand)) return;
    doll->UpdateAnimationIdle(IsRightHand, NodePtr());
}

// ---------------------------------------------------------------- pointer

void ItemHoldable::OnPointerDown(const engine::PointerEvent& e) {
    if (!IsDrag) return;
    const bool wasHeld = IsHolding || IsDollHolding;
    Item::OnPointerDown(e);
    if (!CheckDrag()) return;
    // Rearms the take for this drag; CheckHoldItem sets it once a hand has the item.
    isDone = false;
    if (wasHeld) {
        // Out of the hand at once: the hand is free and the item hangs in the room again.
        // The hand that holds this very item (by identity, whatever IsRightHand says).
        if (DollController* doll = _currentDoll.Get()) {
            if (doll->ItemHoldingRight() == this) doll->SetNoneHand(true);
            else if (doll->ItemHoldingLeft() == this) doll->SetNoneHand(false);
        }
        ClearHolder();
        HangUnderRoom();
    }
    GetNode().SetLocalScale({DRAG_SCALE, DRAG_SCALE, DRAG_SCALE});
    SetLayer(200);
    if (GetNode().CompareTag("Dying") || GetNode().CompareTag("Poison")) GetNode().SetLocalRotation(TILT_DYE);
    else if (GetNode().CompareTag("Teapot")) {
        GetNode().SetLocalRotation(TILT_TEAPOT);
        ShowSteam(true);
    }
}

void ItemHoldable::OnPointerUp(const engine::PointerEvent& e) {
    if (!CheckDrag() || !IsDrag) return;
    if (GetNode().CompareTag("Teapot")) ShowSteam(false);
    // Has to run before _checkDrag is reset and before the base class handles the release. The
    // rotation and scale resets below end the drag look whether or not a hand took the item.
    CheckHoldItem();
    Item::OnPointerUp(e);
    _checkDrag = false;
    GetNode().SetLocalRotation(0);
    GetNode().SetLocalScale(engine::Vec3::One());
}

// ---------------------------------------------------------------- contacts

void ItemHoldable::OnTriggerEnter2D(engine::Collider2D& other) {
    Item::OnTriggerEnter2D(other);
    if (!CheckDrag() || !CanBeHeld()) return;
    const int hand = HandOf(other);
    if (hand < 0) return;
    DollController* doll = DollOf(other);
    if (!doll || Asleep(*doll)) return;
    const bool right = hand == 1;
    if (HandBusy(*doll, right)) return;
    // A new offer withdraws the one before (another hand or another doll).
    if (_currentDoll && (_currentDoll.Get() != doll || IsRightHand != right)) WithdrawOffer();
    _currentDoll = doll;
    IsRightHand = right;
    doll->UpdateAnimation(right);
}

void ItemHoldable::OnTriggerExit2D(engine::Collider2D& other) {
    if (!CheckDrag()) return;
    Item::OnTriggerExit2D(other);
    if (!CanBeHeld()) return;
    const int hand = HandOf(other);
    DollController* doll = _currentDoll.Get();
    // Only the hand this item was offered to, left by this item.
    if (hand < 0 || !doll || DollOf(other) != doll || (hand == 1) != IsRightHand) return;
    WithdrawOffer();
    ClearHolder();
}

// ---------------------------------------------------------------- taking and dropping

void ItemHoldable::CheckHoldItem() {
    if (!CanBeHeld()) return;
    auto* physics = engine::Physics2D::Current();
    // The box is the sprite's bounds, tested at angle 0, so what counts is the picture overlapping
    // a hand at release, not earlier trigger contacts. Without a physics world the list is empty
    // and the not-taken branch at the end applies.
    const engine::Rect box = SpriteBounds();
    auto hits = physics ? physics->OverlapBoxAll(box.Center(), {box.Width(), box.Height()}, 0)
                        : std::vector<engine::Collider2D*>{};
    NearestHandsFirst(hits, box.Center());
    for (engine::Collider2D* hit : hits) {
        if (!hit || !hit->NodePtr() || hit->IsDestroyPending()) continue;
        const int hand = HandOf(*hit);
        if (hand < 0) continue;
        DollController* doll = DollOf(*hit);
        if (!doll) continue;
        if (Asleep(*doll)) return;
        const bool right = hand == 1;
        if (HandBusy(*doll, right)) {
            if (_currentDoll.Get() == doll) WithdrawOffer();
            SetParentItem(Parent.Get());
            _currentDoll = nullptr;
            GetNode().SetLocalScale(engine::Vec3::One());
            return;
        }
        // Once a hand has taken the item, further free hands under it are passed over, so one
        // release fills at most one hand.
        if (isDone) continue;
        if (_currentDoll && (_currentDoll.Get() != doll || IsRightHand != right)) WithdrawOffer();
        // Side and doll are set before HoldingItem is asked, so that after a refusal WithdrawOffer
        // knows which hand to lower.
        IsRightHand = right;
        _currentDoll = doll;
        if (!doll->HoldingItem(*this, right)) {
            WithdrawOffer();
            SetParentItem(Parent.Get());
            GetNode().SetLocalScale(engine::Vec3::One());
            return;
        }
        GetNode().SetLocalScale(engine::Vec3::One());
        _checkDrag = false;
        IdDollHolder = doll->IdDoll();
        if (GetNode().CompareTag("Teapot")) {
            ShowSteam(false);
            GetNode().SetLocalRotation(0);
        }
        if (GamesManager* gm = GamesManager::IfExists()) gm->DragItem(false);
        IsHolding = true;
        IsDollHolding = true;
        isDone = true;
    }
    GetNode().SetLocalScale(engine::Vec3::One());
    if (!IsHolding) {
        // Offered but not taken: the hand goes down again and nothing stays busy.
        WithdrawOffer();
        SetParentItem(Parent.Get());
        GetNode().SetLocalScale(engine::Vec3::One());
    }
}

void ItemHoldable::DropAccHand(Item& item, int layer) {
    if (&item != this) {
        // Called for another item, this passes the drop on with that item as its own argument, so
        // the inner call takes the main path. An item that is not an ItemHoldable is left as it
        // is.
        if (auto* held = dynamic_cast<ItemHoldable*>(&item)) held->DropAccHand(*held, layer);
        return;
    }
    HangUnderRoom();
    // Read after the move under the room; from y = 5 the tween ends at 5 - 2 = 3.
    const float y = GetNode().Position().y;
    engine::tween::DOMoveY(NodePtr(), y - DROP_DISTANCE, DROP_SECONDS);
    if (DollController* holder = _currentDoll.Get()) {
        // The doll's child list has to be cleaned while _currentDoll still names the holder; the
        // reference is cleared right after.
        auto& children = holder->ListChild();
        children.erase(std::remove(children.begin(), children.end(), engine::Ref<Item>(this)), children.end());
    }
    _currentDoll = nullptr;
    ClearHolder();
    // Hung on nothing: a reload must not glue it back to the doll's hand.
    IdParent = NO_ID;
    SetIndexLayer(layer - 2);
}

void ItemHoldable::RestoreIntoHandOf(DollController& doll) {
    // A set _currentDoll means the item is already placed, so a second call does nothing.
    // IsHolding and IdDollHolder are what RestoreHolder left behind when it found no doll.
    if (!IsHolding || IdDollHolder == -1 || IdDollHolder != doll.IdDoll() || _currentDoll || !NodePtr()) return;
    GetNode().SetLocalScale(engine::Vec3::One());
    doll.HoldingItemWhenSpawn(*this, IsRightHand);
    _currentDoll = &doll;
    IsDollHolding = true;
}
