/*
 * Turns the open room into ordered JSON for automation and answers where a single item stands.
 * Install hands over two callbacks, and each looks the room up again when called, so no room
 * pointer outlives a call. A dump runs from Dump through DumpRoom to ItemJson for each live item,
 * and PropJson then searches that item's nodes for a companion's state. The code here only reads
 * the room and keeps no state of its own.
 */
#include "room/RoomAutomation.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/AutomationHooks.h"
#include "engine/scene/Layers.h"
#include "engine/scene/StateDump.h"
#include <functional>

#include "room/GamesManager.h"
#include "room/Item.h"
#include "room/ItemStateCompanion.h"
#include "room/Room.h"

using Json = nlohmann::ordered_json;

namespace {

// Null both when there is no games manager and when its current room reference is empty, so
// callers need one test for "no open room".
Room* OpenRoom() {
    GamesManager* gm = GamesManager::IfExists();
    return gm ? gm->CurrentRoom.Get() : nullptr;
}

// The first state companion on the item's node or on its parts (stopping at parts that are
// items of their own): {"class": ..., fields...}, or null when the item has none.
Json PropJson(const Item& item) {
    Json prop = nullptr;
    const std::function<void(const engine::Node&)> visit = [&](const engine::Node& n) {
        // The walk is depth first, a node before its children; once a companion is found the
        // remaining visits return here, so the first one wins.
        if (!prop.is_null()) return;
        // The item's own node is exempt because it carries an Item too; without that the search
        // would end where it starts.
        if (&n != item.NodePtr() && n.GetComponent<Item>()) return;
        for (const auto& c : n.Components()) {
            const auto* companion = dynamic_cast<const ItemStateCompanion*>(c.get());
            if (!companion || c->IsDestroyPending()) continue;
            prop = Json::object();
            prop["class"] = c->ClassName();
            companion->DumpState(prop);
            return;
        }
        for (const auto& child : n.Children())
            if (child) visit(*child);
    };
    visit(item.GetNode());
    return prop;
}

Json ItemJson(int id, const Item& item) {
    const engine::Node& n = item.GetNode();
    const engine::Vec3 p = n.Position();
    const engine::Rect b = item.SpriteBounds();
    Json j = Json::object();
    j["id"] = id;
    j["name"] = n.Name();
    j["type"] = static_cast<int>(item.Type);
    j["tag"] = n.Tag();
    j["physicsLayer"] = engine::Layers::LayerToName(n.Layer());
    j["level"] = item.Level;
    j["layer"] = item.IndexLayer;
    j["parent"] = item.IdParent;
    j["position"] = {p.x, p.y, p.z};
    j["bounds"] = {b.xMin, b.yMin, b.xMax, b.yMax};
    j["active"] = n.ActiveInHierarchy();
    j["drag"] = item.IsDrag;
    const engine::Rigidbody2D* body = item.Body();
    // Null means the item has no body, which false would hide.
    j["kinematic"] = body ? Json(body->IsKinematic()) : Json(nullptr);
    Json children = Json::array();
    for (const auto& c : item.ListChild())
        if (c) children.push_back(c->Id());
    j["children"] = std::move(children);
    if (Json prop = PropJson(item); !prop.is_null()) j["prop"] = std::move(prop);
    return j;
}

}  // namespace

Json RoomAutomation::DumpRoom(const Room& room) {
    Json j = Json::object();
    j["index"] = room.RoomIndex();
    Json items = Json::array();
    Json dolls = Json::array();
    // The id is the slot number, not the place in the output: with slot 1 gone, "items" holds ids
    // 0, 2, 3. A doll is written twice, once here and once in "dolls".
    for (size_t i = 0; i < room.ListItems.size(); ++i) {
        const Item* item = room.ListItems[i].Get();
        if (!item || !item->NodePtr()) continue;
        items.push_back(ItemJson(static_cast<int>(i), *item));
        if (!item->IsDoll()) continue;
        Json doll = Json::object();
        item->DumpKind(doll);
        dolls.push_back(std::move(doll));
    }
    j["items"] = std::move(items);
    j["dolls"] = std::move(dolls);
    return j;
}

Json RoomAutomation::Dump() {
    const Room* room = OpenRoom();
    return room ? DumpRoom(*room) : Json(nullptr);
}

void RoomAutomation::Install() {
    engine::StateDump::Register("room", [] { return Dump(); });
    engine::AutomationHooks::ItemPosition() = [](int id) -> std::optional<engine::Vec3> {
        const Room* room = OpenRoom();
        if (!room || id < 0 || id >= static_cast<int>(room->ListItems.size())) return std::nullopt;
        const Item* item = room->ListItems[id].Get();
        // An inactive item gives no position here, although the dump still lists it with "active"
        // false.
        if (!item || !item->NodePtr() || !item->GetNode().ActiveInHierarchy()) return std::nullopt;
        return item->GetNode().Position();
    };
}
