#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Configs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"

namespace engine {
class Camera;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
struct PointerEvent;
class Template;
}  // namespace engine

struct ItemData;
class GamesManager;

// Everything the player can pick up in a room: furniture, food, toys, pets and the dolls.
// Press, drag and release, where a dropped item belongs (parent), and its drawing order
// (IndexLayer, mirrored into the sprite's sorting order; nearer = lower y = in front).
//
// Virtual operations, in the order subclasses know them: Start (first frame), SetIndexLayer,
// SetLayer, SetData (template), SetData (record), OnTriggerEnter2D, OnPointerDown,
// OnTriggerExit2D, OnPointerDrag, OnPointerUp, SetParentForItem, IsOverUI.
//
// Tolerated failures (a missing component, a destroyed node, an id out of range) are checks
// at the point of use that skip the step; nothing here throws.
class Item : public engine::ComponentT<Item>, public engine::IPointerHandler {
public:
    static constexpr int NO_ID = -1;
    static constexpr int START_TEMP_LEVEL = 4;
    static constexpr float MIN_X = -3, MAX_X = 3, MIN_Y = -5, MAX_Y = 25;
    static constexpr float EDGE_SCROLL_TOP = 0.8f, EDGE_SCROLL_BOTTOM = 0.2f;

    Item() = default;
    Item(const Item& other);
    ~Item() override = default;

    // Persisted and authored fields, in declaration order.
    int Level = 0;
    bool IsDrag = false;
    Configs::ITEM_DATA_TYPE Type = Configs::ITEM_DATA_TYPE::ITEM;
    int IndexLayer = 0;
    int IdParent = NO_ID;
    bool IsDollHolding = false;
    int StepEgg = 0;
    bool IsMoveTrain = false;
    engine::Ref<engine::Node> Parent;  // where the item was last hung (room or container)
    engine::Camera* cam = nullptr;     // the main camera, taken on the first frame
    bool isChangeKinematic = false;
    int MaxLayer = 0;
    int tempLevel = START_TEMP_LEVEL;
    bool isHoldIn = false;
    bool isMirror = false;
    bool isOnObject = false;

    int Id() const { return _id; }
    // Ids are positions in the room's item list; the room (and tools building a room) set them.
    void SetId(int id) { _id = id; }
    const std::string& TemplateName() const { return _name; }
    bool CheckDrag() const { return _checkDrag; }
    int TempIdParent() const { return _tempIdParent; }
    // For the classes a kind hands its release steps to (a doll's placement).
    void ClearCheckDrag() { _checkDrag = false; }
    void SetTempIdParent(int id) { _tempIdParent = id; }
    const std::vector<engine::Ref<Item>>& ListChild() const { return _listChild; }
    std::vector<engine::Ref<Item>>& ListChild() { return _listChild; }
    void SetListChild(std::vector<engine::Ref<Item>> list) { _listChild = std::move(list); }
    engine::Node* Center() const { return _center.Get(); }
    engine::SpriteRenderer* Renderer() const;
    engine::Rigidbody2D* Body() const;
    // World box of the sprite: the footprint of the overlap queries.
    engine::Rect SpriteBounds() const;

    // --- virtual operations, in slot order ---
    void Awake() override;
    void Start() override;
    virtual void SetIndexLayer(int index);
    virtual void SetLayer(int index);
    // From the room's item template (a prototype of this class's template node).
    virtual void SetData(bool fromTemplate, int id, const Item& item);
    // From a saved record.
    virtual void SetData(bool fromTemplate, int id, const ItemData& itemData);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    virtual void SetParentForItem();
    virtual bool IsOverUI();

    // --- what differs per kind of item (dolls, held things, props) ---
    // The room calls only these, so it knows nothing but Item and a new kind touches its own
    // class alone. The defaults do nothing: a plain item keeps only what Item keeps.
    //
    // The kind's own state from the room template's prototype. `prototype` is the template
    // root's Item, which may be of another class (then the kind copies from itself).
    virtual void CopyKindFromTemplate(const Item& prototype) { (void)prototype; }
    // The kind's own members of a saved record (after SetData and SetOriginPos).
    virtual void ReadKindRecord(const ItemData& record) { (void)record; }
    // The kind's own members into the record a room save writes for this item.
    virtual void WriteKindRecord(ItemData& record) const { (void)record; }
    // Joins the games manager's lists of the open room (the dolls list); called once per
    // item while the room is built, in template order, after the item's data is set.
    virtual void JoinManagerLists(GamesManager& manager) { (void)manager; }
    // The layer of this item as a child of an item on `parentLayer`: one above it. A doll
    // ends on the parent's own layer (it is drawn with the seat it sits on).
    virtual void TakeLayerAsChild(int parentLayer) { SetIndexLayer(parentLayer + 1); }
    // The kind's own members for the automation dump (the room's "dolls" list for dolls).
    virtual void DumpKind(nlohmann::ordered_json& out) const { (void)out; }
    bool IsDoll() const { return Type == Configs::ITEM_DATA_TYPE::DOLL; }

    // --- public steps ---
    void SetParentItem(engine::Node* parent);
    void SetOriginPos(const ItemData& itemData);
    void SetLayerForCaseSpecial();
    void SetLayerFollowToPos();
    void ChangeTypeRegidbody(bool isGround);
    void SetLayerForChild();
    void SetLayerListChild(Item& item);
    void CheckMaxLayer();
    void CheckMirrorOrWall();
    void CheckLayer(std::string_view nameLayer);
    void UpdateLayer(engine::Collider2D& hit);
    void OnMirrorTable(engine::Collider2D& hit);
    void CheckIntoBasket();
    void ShowLogFirebase();
    // Appends `item` to the receiver's ListChild when missing (and layers it above).
    void CheckAddChild(Item& receiver);
    // Whether a contact with a collider of that tag makes this item rest: a floor ("Ground")
    // for everything but a floor itself; a seat (tag containing "Sofa" or "Chair") for
    // everything but floors and sofas.
    bool RestsOn(std::string_view otherTag) const;
    // A falling item that overlaps a floor under its centre rests at once (the end of every
    // release, the doll's too).
    void RestIfOnFloor();
    // The body is dynamic: the item falls.
    bool IsFalling() const;
    // A falling item comes to rest (on a floor, or on `seat`): layered by where it stopped.
    void Land(const Item* seat);

    // The prototype Item of a template's root node, if it has one.
    static const Item* PrototypeOf(const engine::Template& blueprint);

    template <class B> static void Describe(B& c);

protected:
    // The common part of the pointer-up sequence, for subclasses that replace the release.
    void ReleaseSequence();
    void WriteSortingOrder();
    // Hangs the item under the open room's node (or leaves it where it is without one).
    void HangUnderRoom();

    engine::Ref<engine::Node> _center;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::Rigidbody2D> _rig;
    std::string _name;
    int _tempIdParent = NO_ID;
    bool _checkDrag = false;
    engine::Vec3 _mousePosition;
    int _id = NO_ID;
    std::vector<engine::Ref<Item>> _listChild;

private:
    bool IsCandidate(const Item& other) const;
    void Attach(engine::Collider2D& hit, Item& receiver);
    void SeesawCheck(engine::Collider2D& hit);
    bool InteractionAllowed() const;
    void UpdateLayerFrom(engine::Collider2D& hit, int add);
};

template <class B> void Item::Describe(B& c) {
    c.Field("Level", &Item::Level)
        .Field("IsDrag", &Item::IsDrag)
        .Field("Type", &Item::Type)
        .Field("IndexLayer", &Item::IndexLayer)
        .Field("IdParent", &Item::IdParent)
        .Field("_center", &Item::_center)
        .Field("_spriteRenderer", &Item::_spriteRenderer)
        .Field("_rig", &Item::_rig)
        .Field("IsDollHolding", &Item::IsDollHolding)
        .Field("StepEgg", &Item::StepEgg)
        .Field("IsMoveTrain", &Item::IsMoveTrain);
}
