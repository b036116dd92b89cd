/*
 * Makes a room object draggable and decides, when it is let go, how it is layered, what holds it
 * and whether it falls. A press detaches the item from its parent and lifts it to the drag layer,
 * and drag events move it by the stored grab offset. The release layers it by height, looks for a
 * mirror, wall or surface, compares it with overlapping items and then attaches it to the receiver
 * found. Flags such as isMirror and isHoldIn carry results between these steps, so their order
 * matters. Trigger contacts later stop a falling item on a floor or seat.
 */
#include "room/Item.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "core/UserData.h"
#include "engine/content/Template.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerInput.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "room/ItemData.h"
#include "room/ItemLayers.h"
#include "room/ItemReceiverCompanion.h"
#include "room/Room.h"
#include "sdk/SDKManager.h"
#include "ui/AudioManager.h"

namespace {

// Flags of the games manager; all clear when there is none (shutdown).
GamesManager* Manager() { return GamesManager::Instance(); }
// Takes a pointer to member, so one null-checked helper reads whichever manager flag the caller
// names.
bool Flag(bool GamesManager::* flag) {
    GamesManager* gm = GamesManager::Exists() ? GamesManager::Instance() : nullptr;
    return gm && gm->*flag;
}

// Without a physics world the result is empty, so the release checks find no surface and no
// receiver.
std::vector<engine::Collider2D*> HitsAtPoint(engine::Vec2 p) {
    if (auto* physics = engine::Physics2D::Current()) return physics->OverlapPointAll(p);
    return {};
}

// The box is axis-aligned (angle 0), whatever the rotation of the item it was taken from.
std::vector<engine::Collider2D*> HitsInBox(const engine::Rect& r) {
    if (auto* physics = engine::Physics2D::Current())
        return physics->OverlapBoxAll(r.Center(), {r.Width(), r.Height()}, 0);
    return {};
}

// A collider can lack a node or be waiting for destruction, so the hit loops test this before they
// read its tag or layer.
bool Live(const engine::Collider2D* c) { return c && c->NodePtr() && !c->IsDestroyPending(); }

// Looks on the collider's own node only; UpdateLayerFrom also tries the parent node.
Item* ItemOn(engine::Collider2D& c) { return c.NodePtr() ? c.GetNode().GetComponent<Item>() : nullptr; }

// Calls `f` on every companion of a receiving item's node that reacts to released items.
template <class F>
void ForEachReceiverCompanion(engine::Node& node, F&& f) {
    for (const auto& c : node.Components())
        if (auto* companion = dynamic_cast<ItemReceiverCompanion*>(c.get()); companion && !c->IsDestroyPending())
            f(*companion);
}

void PlaySound(Configs::SOUND_TYPE type) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySound(type);
}

}  // namespace

// The members are listed by hand: a new field that a copy must carry over has to be added here, or
// the copy gets its default.
Item::Item(const Item& o)
    : engine::ComponentT<Item>(o),
      engine::IPointerHandler(o),
      Level(o.Level),
      IsDrag(o.IsDrag),
      Type(o.Type),
      IndexLayer(o.IndexLayer),
      IdParent(o.IdParent),
      IsDollHolding(o.IsDollHolding),
      StepEgg(o.StepEgg),
      IsMoveTrain(o.IsMoveTrain),
      _center(o._center),
      _spriteRenderer(o._spriteRenderer),
      _rig(o._rig),
      _name(o._name),
      _id(o._id) {}
// A copy starts without children, camera or press state: those belong to the live original.

engine::SpriteRenderer* Item::Renderer() const {
    // The component lookup is the fallback for calls made while the reference is empty, for
    // instance before Awake has filled it.
    if (auto* r = _spriteRenderer.Get()) return r;
    return GetComponent<engine::SpriteRenderer>();
}

engine::Rigidbody2D* Item::Body() const {
    if (auto* b = _rig.Get()) return b;
    return GetComponent<engine::Rigidbody2D>();
}

engine::Rect Item::SpriteBounds() const {
    if (auto* r = Renderer()) return r->Bounds();
    const engine::Vec3 p = GetNode().Position();
    // Without a renderer the bounds shrink to a zero-size rectangle at the node's position.
    return {p.x, p.y, p.x, p.y};
}

void Item::WriteSortingOrder() {
    if (auto* r = Renderer()) r->SetSortingOrder(IndexLayer);
}

// Reads the Item straight from the blueprint without instantiating it. Only the first node is
// searched; an Item on a later node is not found.
const Item* Item::PrototypeOf(const engine::Template& blueprint) {
    if (blueprint.Nodes().empty()) return nullptr;
    for (const auto& slot : blueprint.Nodes().front().Components)
        if (auto* item = dynamic_cast<const Item*>(slot.Prototype.get())) return item;
    return nullptr;
}

// ---------------------------------------------------------------- lifecycle

void Item::Awake() {
    // Only empty references are filled, so one that is already set is kept.
    if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!_rig) _rig = GetComponent<engine::Rigidbody2D>();
}

void Item::Start() {
    // Taken once. If it stays null, a press still works but drag events do not move the item.
    if (CameraController* cc = CameraController::Instance()) cam = cc->MainCamera();
}

// ---------------------------------------------------------------- layers

void Item::SetIndexLayer(int index) {
    IndexLayer = index;
    WriteSortingOrder();
    // (A doll's own override runs instead of this body, so it needs no extra call here.)
    const auto children = _listChild;
    // Walks a copy of the list, so a child that changes _listChild while taking its layer cannot
    // break the loop.
    for (const auto& ref : children) {
        if (Item* child = ref.Get()) child->TakeLayerAsChild(IndexLayer);
    }
    // Comes after the children: they are given the requested index even when this item's tag then
    // puts the item itself on a fixed layer.
    SetLayerForCaseSpecial();
}

// Changes this item alone: children keep their layers and no tag rule is applied, unlike
// SetIndexLayer.
void Item::SetLayer(int index) {
    IndexLayer = index;
    WriteSortingOrder();
}

// A tag without a special layer keeps IndexLayer as it is; the sorting order is written in either
// case.
void Item::SetLayerForCaseSpecial() {
    const ItemLayers::Special special = ItemLayers::ForTag(GetNode().Tag());
    if (special.Layer) IndexLayer = *special.Layer;
    if (special.SofaScale)
        GetNode().SetLocalScale({ItemLayers::SOFA_SCALE, ItemLayers::SOFA_SCALE, ItemLayers::SOFA_SCALE});
    WriteSortingOrder();
}

// When ItemLayers has no layer for this height, the current one stays.
void Item::SetLayerFollowToPos() {
    if (auto layer = ItemLayers::LayerForHeight(GetNode().Position().y)) SetIndexLayer(*layer);
}

// Puts the direct children on one shared layer: with the item at 20 they go to 21, or to 18 in a
// basket, whose front must cover them. SetLayerListChild spreads them out instead.
void Item::SetLayerForChild() {
    const bool basket = GetNode().CompareTag("Basket");
    const auto children = _listChild;
    for (const auto& ref : children) {
        Item* child = ref.Get();
        if (!child || !child->NodePtr()) continue;
        if (basket) {
            child->SetIndexLayer(IndexLayer - 2);
        } else {
            child->SetIndexLayer(IndexLayer + 1);
        }
    }
}

void Item::SetLayerListChild(Item& item) {
    if (!item._listChild.empty()) {
        // Destroyed children are dropped before the sort, because the comparison dereferences both
        // references.
        std::vector<engine::Ref<Item>> sorted;
        sorted.reserve(item._listChild.size());
        for (const auto& ref : item._listChild)
            if (ref) sorted.push_back(ref);
        // Higher items come first, and children at equal height keep their present order.
        std::stable_sort(sorted.begin(), sorted.end(), [](const engine::Ref<Item>& a, const engine::Ref<Item>& b) {
            return a->GetNode().Position().y > b->GetNode().Position().y;
        });
        item._listChild = sorted;
    }
    const bool basket = item.GetNode().CompareTag("Basket");
    const auto children = item._listChild;
    for (size_t k = 0; k < children.size(); ++k) {
        Item* child = children[k].Get();
        if (!child) continue;
        const int n = static_cast<int>(k);
        // Each child gets its own layer. With the parent at 10, three children take 11, 12 and 13,
        // so the lowest one is drawn in front; in a basket they take 8, 7 and 6.
        child->SetIndexLayer(basket ? item.IndexLayer - 2 - n : item.IndexLayer + n + 1);
    }
}

// ---------------------------------------------------------------- data

void Item::SetData(bool fromTemplate, int id, const Item& item) {
    _id = id;
    // An item read from a blueprint has no node, so the name then comes from this item's own node.
    _name = item.NodePtr() ? item.GetNode().Name() : GetNode().Name();
    IsDrag = item.IsDrag;
    Type = item.Type;
    StepEgg = item.StepEgg;
    Level = item.Level;
    IdParent = item.IdParent;
    IndexLayer = ItemLayers::CapStoredLayer(item.IndexLayer);
    WriteSortingOrder();
    // Layering by height applies to fresh template items only; an item with "BG" in its node name,
    // or one not from a template, keeps the capped stored layer.
    if (GetNode().Name().find("BG") == std::string::npos && fromTemplate) SetLayerFollowToPos();
    // Runs last, so a layer fixed by the tag wins over the stored one.
    SetLayerForCaseSpecial();
}

// The same steps for a saved record, which also restores IsMoveTrain. The height rule reads the
// node's position at this moment, so the node must already stand where it belongs.
void Item::SetData(bool fromTemplate, int id, const ItemData& itemData) {
    _id = id;
    _name = itemData.Name;
    IsDrag = itemData.IsDrag;
    Type = itemData.Type;
    StepEgg = itemData.StepEgg;
    IsMoveTrain = itemData.IsMoveTrain;
    Level = itemData.Level;
    IdParent = itemData.IdParent;
    IndexLayer = ItemLayers::CapStoredLayer(itemData.LayerId);
    WriteSortingOrder();
    if (GetNode().Name().find("BG") == std::string::npos && fromTemplate) SetLayerFollowToPos();
    SetLayerForCaseSpecial();
}

void Item::SetOriginPos(const ItemData& itemData) {
    // A record without a full position or scale (another build, a damaged file) keeps the
    // template's values for that part.
    if (itemData.Position.size() >= 3)
        GetNode().SetPosition({itemData.Position[0], itemData.Position[1], itemData.Position[2]});
    if (itemData.Scale.size() >= 3)
        GetNode().SetLocalScale({itemData.Scale[0], itemData.Scale[1], itemData.Scale[2]});
}

void Item::SetParentItem(engine::Node* parent) {
    // Hanging an item under itself or one of its descendants would make a cycle in the node tree,
    // so such a request is ignored, as is a null parent.
    if (!parent || parent == NodePtr() || parent->IsDescendantOf(NodePtr())) return;
    GetNode().SetParent(parent, true);
    Parent = parent;
}

// With no open room the item stays under its present parent.
void Item::HangUnderRoom() {
    GamesManager* gm = GamesManager::Exists() ? GamesManager::Instance() : nullptr;
    Room* room = gm ? gm->CurrentRoom.Get() : nullptr;
    if (room && room->NodePtr()) SetParentItem(&room->GetNode());
}

// ---------------------------------------------------------------- pointer

bool Item::InteractionAllowed() const {
    // The gate for all three pointer handlers. Without a camera controller, outside the room view
    // or with the settings open, no item reacts.
    CameraController* cc = CameraController::Exists() ? CameraController::Instance() : nullptr;
    return cc && cc->IsOnGameplay && !Flag(&GamesManager::IsOpenSettings) && IsDrag;
}

bool Item::IsOverUI() { return engine::EventSystem::UiHitCountAt(engine::PointerInput::Position()) > 0; }

void Item::OnPointerDown(const engine::PointerEvent& e) {
    if (!InteractionAllowed()) return;
    if (IsOverUI()) {
        // Clears the latch, so the drag events that follow this press are ignored.
        _checkDrag = false;
        return;
    }
    IndexLayer = ItemLayers::DRAG_LAYER;
    SetIndexLayer(ItemLayers::DRAG_LAYER);
    // Both flags are cleared per press because CheckMirrorOrWall gives up at once when either is
    // still set.
    isMirror = false;
    isOnObject = false;
    if (GetNode().CompareTag("Ballon")) GetNode().SetRotation(0);
    if (IdParent != NO_ID) {
        if (Item* parent = Manager() ? Manager()->ItemById(IdParent) : nullptr) {
            // The item must leave its parent's list as well as its node; otherwise the parent's
            // next layer change would pull it off the drag layer.
            auto& list = parent->_listChild;
            list.erase(std::remove(list.begin(), list.end(), engine::Ref<Item>(this)), list.end());
        }
        HangUnderRoom();
        IdParent = NO_ID;
    }
    SetLayerForChild();
    PlaySound(Configs::SOUND_TYPE::DRAG);
    _checkDrag = true;
    const engine::Vec3 pos = GetNode().Position();
    engine::Vec3 screen = cam ? cam->WorldToScreenPoint(pos) : engine::Vec3(pos.x, pos.y, 0);
    // Stores where the item was grabbed. With the pointer at (500, 300) and the item at (480, 310)
    // on screen the offset is (20, -10); a pointer at (600, 400) then puts the item at (580, 410)
    // instead of making it jump under the finger.
    _mousePosition = {e.Position.x - screen.x, e.Position.y - screen.y, pos.z};
    if (GamesManager* gm = Manager()) gm->DragItem(true);
    if (auto* audio = AudioManager::Instance()) audio->Vibrate();
}

void Item::OnPointerDrag(const engine::PointerEvent& e) {
    if (!InteractionAllowed() || !_checkDrag) return;
    if (cam) {
        const engine::Vec3 screen{e.Position.x - _mousePosition.x, e.Position.y - _mousePosition.y, 0};
        const engine::Vec3 world = cam->ScreenToWorldPoint(screen);
        const float z = GetNode().Position().z;
        // The position is clamped to the allowed area, and z stays as it was so that dragging
        // changes only x and y.
        GetNode().SetPosition({engine::Clamp(world.x, MIN_X, MAX_X), engine::Clamp(world.y, MIN_Y, MAX_Y), z});
    }
    const float h = static_cast<float>(engine::Screen::Height());
    // Pressing the item switched scrolling off. It comes back on while the pointer is in the top
    // or bottom strip and goes off again when the pointer returns to the middle.
    const bool atEdge = e.Position.y > EDGE_SCROLL_TOP * h || e.Position.y < EDGE_SCROLL_BOTTOM * h;
    if (CameraController* cc = CameraController::Exists() ? CameraController::Instance() : nullptr)
        cc->ActiveScroll(atEdge);
}

void Item::OnPointerUp(const engine::PointerEvent&) {
    MaxLayer = 0;
    if (!InteractionAllowed()) return;
    ReleaseSequence();
}

void Item::ReleaseSequence() {
    if (_checkDrag) {
        ShowLogFirebase();
        // Must come before the checks: ChangeTypeRegidbody skips its layer comparison while
        // IsDragItem is set.
        if (GamesManager* gm = Manager()) gm->DragItem(false);
        if (!IsDollHolding) {
            // The layer for the drop height is the base that the checks below adjust, so it
            // replaces the drag layer first.
            SetLayerFollowToPos();
            isHoldIn = false;
            // CheckLayer lowers this value with each better receiver, so it has to start fresh on
            // every release.
            tempLevel = START_TEMP_LEVEL;
            CheckMirrorOrWall();
            CheckMaxLayer();
            if (MaxLayer < IndexLayer) {
                // CheckMaxLayer may have changed only the IndexLayer field; setting the same value
                // again passes it to the renderer and the children.
                SetIndexLayer(IndexLayer);
                SetLayerListChild(*this);
            } else {
                // With an item behind at layer 9 and this one at 5, CheckMaxLayer raises it to 9
                // and this line to 11.
                SetIndexLayer(MaxLayer + 2);
            }
        }
    }
    // Uses isHoldIn and _tempIdParent from CheckLayer. Both flags are cleared below so that a
    // later call cannot attach on an old result.
    if (!IsDollHolding) SetParentForItem();
    SetLayerForChild();
    CheckIntoBasket();
    isHoldIn = false;
    isMirror = false;
    // Let go with its foot already in a floor strip, a falling item would never *enter* the
    // floor's trigger and would fall out of the room.
    RestIfOnFloor();
}

// ---------------------------------------------------------------- release checks

void Item::UpdateLayerFrom(engine::Collider2D& hit, int add) {
    // Falls back to the parent node, one level up, for colliders that sit on a child of the item's
    // node.
    if (!Live(&hit)) return;
    Item* other = hit.GetNode().GetComponent<Item>();
    if (!other && hit.GetNode().Parent()) other = hit.GetNode().Parent()->GetComponent<Item>();
    if (other) SetIndexLayer(other->IndexLayer + add);
}

void Item::UpdateLayer(engine::Collider2D& hit) { UpdateLayerFrom(hit, 1); }

// A mirror table lifts the item by 4 rather than 1: with the table at 10 the item goes to 14.
void Item::OnMirrorTable(engine::Collider2D& hit) { UpdateLayerFrom(hit, 4); }

void Item::CheckMirrorOrWall() {
    const engine::Vec3 p = GetNode().Position();
    const auto hits = HitsAtPoint(p.XY());
    if (isMirror || isOnObject) return;
    for (engine::Collider2D* hit : hits) {
        if (!Live(hit)) continue;
        const engine::Node& n = hit->GetNode();
        if (n.CompareTag("Mirror")) {
            UpdateLayer(*hit);
            isMirror = true;
            return;
        }
        if (n.CompareTag("MirrorTable")) {
            isMirror = true;
            OnMirrorTable(*hit);
            ChangeTypeRegidbody(false);
            return;
        }
        // A wall does not end the search, so a mirror among the later hits can still claim the
        // item. The body is set falling, and a surface found by CheckLayer below can hold it
        // again.
        if (n.CompareTag("Wall")) {
            IndexLayer = 0;
            WriteSortingOrder();
            ChangeTypeRegidbody(false);
        }
    }
    // Layer3 is searched first, and tempLevel carries over: an item on Layer2 replaces the
    // receiver found here only if its level is lower still.
    CheckLayer("Layer3");
    CheckLayer("Layer2");
}

void Item::CheckLayer(std::string_view nameLayer) {
    const auto hits = HitsAtPoint(GetNode().Position().XY());
    const int layer = engine::Layers::NameToLayer(nameLayer);
    for (engine::Collider2D* hit : hits) {
        // Colliders with the item's own tag are passed over, so things of one kind do not hold
        // each other.
        if (Live(hit) && hit->GetNode().Layer() == layer && hit->GetNode().Tag() != GetNode().Tag()) {
            Item* other = ItemOn(*hit);
            bool skipBody = false;
            if (other && Level < other->Level) {
                UpdateLayer(*hit);
                // Picks the lowest level that is still above the item's own. For an item of level
                // 1 over items of levels 4 and 2, the one of level 2 becomes the receiver.
                if (other->Level < tempLevel) {
                    if (isMirror) {
                        skipBody = true;
                    } else if (!IsDoll() && hit->GetNode().CompareTag("Hourse")) {
                        return;  // a horse carries dolls only: the search ends here
                    } else {
                        tempLevel = other->Level;
                        isHoldIn = true;
                        isOnObject = true;
                        _tempIdParent = other->Id();
                    }
                }
            }
            // A collider on this layer holds the body even when it has no Item or its level is not
            // higher; only a mirror prevents that.
            if (!skipBody && !isMirror) ChangeTypeRegidbody(true);
        }
        _checkDrag = false;
    }
}

void Item::CheckMaxLayer() {
    const auto hits = HitsInBox(SpriteBounds());
    const float y = GetNode().Position().y;
    for (engine::Collider2D* hit : hits) {
        if (!Live(hit)) continue;
        Item* other = ItemOn(*hit);
        if (!other) continue;
        const engine::Node& n = hit->GetNode();
        // The name test also drops the item's own collider. Floors and backgrounds take no part in
        // the comparison.
        if (n.Name() == GetNode().Name() || n.CompareTag("Ground") || n.CompareTag("BG")) continue;
        // The item's own container layered it already: a basket draws its children behind its
        // front, so taking the basket for something behind would lift the toy out of it.
        if (IdParent != NO_ID && other->Id() == IdParent) continue;
        // The lower of two items counts as the nearer one, so an item that stands higher is
        // treated as being behind this one.
        if (y < other->GetNode().Position().y) {
            if (other->IsDollHolding) return;
            MaxLayer = other->IndexLayer;
        } else if (ItemLayers::CheckConditionLayerSpecial(n.Name(), n.Tag())) {
            if (other->Level > Level && isMirror) {
                if (n.CompareTag("Sofa")) return;
                // Behind a higher-level item seen together with a mirror: if that item is at 10,
                // this one goes to 8, or to 9 when the other has a parent itself.
                IndexLayer = other->IndexLayer - (other->IdParent == NO_ID ? 2 : 1);
            } else if (other->Level == Level && n.Name() != GetNode().Name()) {
                IndexLayer = other->IndexLayer - 2;
            }
        }
    }
    if (MaxLayer > IndexLayer) SetIndexLayer(MaxLayer);
    _checkDrag = false;
}

// The receiver must be the very item CheckLayer chose, still of a higher level, and no mirror may
// have claimed the item.
bool Item::IsCandidate(const Item& other) const {
    return Level < other.Level && _tempIdParent == other.Id() && isHoldIn && !isMirror;
}

void Item::CheckAddChild(Item& receiver) {
    auto& list = receiver._listChild;
    // An item already in the list is not added twice, which would give it two places in the layer
    // order.
    if (std::find(list.begin(), list.end(), engine::Ref<Item>(this)) != list.end()) return;
    list.emplace_back(this);
    SetIndexLayer(receiver.IndexLayer + 1);
}

void Item::Attach(engine::Collider2D& hit, Item& receiver) {
    SetParentItem(&hit.GetNode());
    IdParent = receiver.Id();
    CheckAddChild(receiver);
    // Restacks all children by height, so the layer given in CheckAddChild is only provisional.
    SetLayerListChild(receiver);
}

void Item::SeesawCheck(engine::Collider2D& hit) {
    if (!hit.GetNode().CompareTag("Seesaw") || !GetNode().CompareTag("Snowman")) return;
    const engine::Vec3 seesaw = hit.GetNode().Position();
    const engine::Vec3 own = GetNode().Position();
    const bool isRight = own.x > seesaw.x;
    // The snowman snaps to one end of the seesaw. With the seesaw at x = 5, a drop at 5.7 lands at
    // 7 and one at 4.6 lands at 3; a drop exactly on the centre counts as left.
    GetNode().SetPosition({seesaw.x + (isRight ? 2.0f : -2.0f), seesaw.y + 0.2f, own.z});
    ForEachReceiverCompanion(hit.GetNode(), [&](ItemReceiverCompanion& c) { c.OnSnowmanLanded(!isRight); });
}

// Searches the whole sprite box, Layer2 before Layer3, and attaches to at most one receiver.
void Item::SetParentForItem() {
    const auto hits = HitsInBox(SpriteBounds());
    const int layer2 = engine::Layers::NameToLayer("Layer2");
    const int layer3 = engine::Layers::NameToLayer("Layer3");
    const std::string& ownTag = GetNode().Tag();
    for (engine::Collider2D* hit : hits) {
        if (!Live(hit) || hit->GetNode().Layer() != layer2 || hit->GetNode().Tag() == ownTag) continue;
        // A table that comes up before a match ends the whole search, Layer3 included, so the item
        // gets no parent.
        if (hit->GetNode().CompareTag("Table")) return;
        Item* other = ItemOn(*hit);
        if (other && other != this && IsCandidate(*other)) {
            Attach(*hit, *other);
            // Follows Attach, since it writes a world position that has to hold under the new
            // parent.
            SeesawCheck(*hit);
            return;
        }
    }
    for (engine::Collider2D* hit : hits) {
        if (!Live(hit) || hit->GetNode().Layer() != layer3 || hit->GetNode().Tag() == ownTag) continue;
        Item* other = ItemOn(*hit);
        if (!other || other == this || !IsCandidate(*other)) continue;
        Attach(*hit, *other);
        if (hit->GetNode().CompareTag("Hourse") && IsDoll()) {
            if (GamesManager* gm = Manager()) gm->IsDinamic = false;
            if (engine::Rigidbody2D* body = Body()) {
                // Stops the body directly; unlike ChangeTypeRegidbody(true) this leaves the layers
                // just set by Attach alone.
                body->SetIsKinematic(true);
                body->SetVelocity({0, 0});
            }
            const engine::Vec3 horse = hit->GetNode().LocalPosition();
            // Saved before the snap and put back after it, so mounting the horse changes only the
            // doll's x and y in the world.
            const float worldZ = GetNode().Position().z;
            GetNode().SetLocalPosition({horse.x, horse.y, GetNode().LocalPosition().z});
            engine::Vec3 p = GetNode().Position();
            p.z = worldZ;
            GetNode().SetPosition(p);
        }
        return;
    }
}

// ---------------------------------------------------------------- body and contacts

void Item::ChangeTypeRegidbody(bool isGround) {
    // A balloon's body is never switched here, neither held nor let fall.
    if (GetNode().CompareTag("Ballon")) return;
    GamesManager* gm = Manager();
    engine::Rigidbody2D* body = Body();
    if (isGround) {
        isChangeKinematic = true;
        if (gm) gm->IsDinamic = false;
        if (body) {
            body->SetIsKinematic(true);
            // A kinematic body still moves by its velocity, so the speed of the fall has to be
            // cleared too.
            body->SetVelocity({0, 0});
        }
        // During a drag or while the room loads the layers are left alone; ReleaseSequence has
        // already ended the drag when it gets here.
        if (!Flag(&GamesManager::IsDragItem) && !Flag(&GamesManager::IsLoading)) {
            MaxLayer = 0;
            CheckMaxLayer();
        }
    } else {
        isChangeKinematic = false;
        if (gm) gm->IsDinamic = true;
        // No longer kinematic, the body is moved by the physics until a floor or seat stops it.
        if (body) body->SetIsKinematic(false);
    }
}

void Item::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Flag(&GamesManager::IsLoading)) return;
    engine::Rigidbody2D* body = Body();
    if (!body) return;
    // While any item is dragged, a kinematic body ignores contacts, but one that is already
    // falling can still land.
    if (Flag(&GamesManager::IsDragItem) && body->IsKinematic()) return;
    if (!other.NodePtr() || !RestsOn(other.GetNode().Tag())) return;
    // A floor gives no seat, so Land then layers by height and by the overlapping items alone.
    Item* seat = other.GetNode().CompareTag("Ground") ? nullptr : ItemOn(other);
    // A seat that falls itself, or is being carried, holds nothing up.
    if (seat && (seat->IsFalling() || seat->CheckDrag())) return;
    if (IsFalling()) Land(seat);
    else ChangeTypeRegidbody(true);
}

// An item without a body never counts as falling.
bool Item::IsFalling() const {
    const engine::Rigidbody2D* body = Body();
    return body && !body->IsKinematic();
}

void Item::Land(const Item* seat) {
    // Falling down a wall it was drawn behind everything (the wall's layer 0): where it stops
    // it is layered by that height, then against what stands behind it, in front of the seat
    // it came down on; its own children follow. (A balloon is never held up.)
    if (GetNode().CompareTag("Ballon")) return;
    SetLayerFollowToPos();
    ChangeTypeRegidbody(true);
    // With the seat at 12 and the item at 9 the item goes to 13; an item already at 14 stays
    // there. It comes after ChangeTypeRegidbody, whose comparison may have changed the layer.
    if (seat && seat->IndexLayer >= IndexLayer) SetIndexLayer(seat->IndexLayer + 1);
    SetLayerForChild();
}

bool Item::RestsOn(std::string_view otherTag) const {
    if (GetNode().CompareTag("Ground")) return false;  // a floor never moves
    if (otherTag == "Ground") return true;              // everything else stops on a floor, a sofa too
    if (GetNode().CompareTag("Sofa")) return false;     // a sofa never settles on a seat
    // Tags are matched by substring, so each tag containing "Sofa" or "Chair" counts as a seat.
    return otherTag.find("Sofa") != std::string_view::npos || otherTag.find("Chair") != std::string_view::npos;
}

void Item::RestIfOnFloor() {
    engine::Rigidbody2D* body = Body();
    // An item that is already held needs no floor, so only a falling one is checked.
    if (!body || body->IsKinematic() || GetNode().CompareTag("Ballon")) return;
    const engine::Rect box = SpriteBounds();
    for (engine::Collider2D* hit : HitsInBox(box)) {
        if (!Live(hit) || &hit->GetNode() == NodePtr() || !hit->GetNode().CompareTag("Ground")) continue;
        // Only a floor under the item holds it: one it reaches from below (its top in the
        // next storey's floor strip) is where it falls from.
        if (hit->Bounds().Center().y > box.Center().y) continue;
        // The centres decide: an item centred at y = 3 rests on a floor strip centred at 1, but
        // not on one centred at 5.
        Land(nullptr);
        return;
    }
}

void Item::OnTriggerExit2D(engine::Collider2D& other) {
    // Reacts only while this item is being dragged, and below only to the item whose id is stored
    // as its parent.
    if (!_checkDrag || !other.NodePtr()) return;
    Item* leaving = other.GetNode().GetComponent<Item>();
    if (!leaving || leaving->Id() != IdParent || IdParent == NO_ID) return;
    IdParent = NO_ID;
    auto& list = leaving->_listChild;
    // The parent id, the parent's list and the node's place in the tree must agree, so all three
    // are changed together.
    list.erase(std::remove(list.begin(), list.end(), engine::Ref<Item>(this)), list.end());
    HangUnderRoom();
}

void Item::CheckIntoBasket() {
    for (engine::Collider2D* hit : HitsInBox(SpriteBounds())) {
        if (!Live(hit) || !hit->GetNode().CompareTag("Basket")) continue;
        // Only informs the basket's companions; this method itself changes no parent and no layer.
        ForEachReceiverCompanion(hit->GetNode(), [&](ItemReceiverCompanion& c) { c.OnItemReleasedInto(*this); });
    }
}

// ---------------------------------------------------------------- analytics

void Item::ShowLogFirebase() {
    GamesManager* gm = Manager();
    if (!gm) return;
    const int i = gm->RoomIndex;
    int (*get[])() = {&UserData::FirebaseMoveItem1, &UserData::FirebaseMoveItem2, &UserData::FirebaseMoveItem3,
                      &UserData::FirebaseMoveItem4, &UserData::FirebaseMoveItem5, &UserData::FirebaseMoveItem6};
    void (*set[])(int) = {&UserData::SetFirebaseMoveItem1, &UserData::SetFirebaseMoveItem2,
                          &UserData::SetFirebaseMoveItem3, &UserData::SetFirebaseMoveItem4,
                          &UserData::SetFirebaseMoveItem5, &UserData::SetFirebaseMoveItem6};
    // Checked before the arrays are used, since they hold entries for castles 0 to 5 only.
    if (i < 0 || i > 5) return;
    // A nonzero stored value means the event was already sent, so it goes out once per castle. For
    // room index 2 the event name ends in 3.
    if (get[i]() != 0) return;
    PellimarSDK::SDKManager::AddTrackingEvent("Item_move_Castle" + std::to_string(i + 1));
    set[i](1);
}
