#include "room/RoomAutomation.h"

#include "dolls/DollController.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/AutomationHooks.h"
#include "engine/scene/Layers.h"
#include "engine/scene/StateDump.h"
#include "room/GamesManager.h"
#include "room/Item.h"
#include "room/Room.h"

using Json = nlohmann::ordered_json;

namespace {

Room* OpenRoom() {
    GamesManager* gm = GamesManager::Exists() ? GamesManager::Instance() : nullptr;
    return gm ? gm->CurrentRoom.Get() : nullptr;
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
    j["kinematic"] = body ? Json(body->IsKinematic()) : Json(nullptr);
    Json children = Json::array();
    for (const auto& c : item.ListChild())
        if (c) children.push_back(c->Id());
    j["children"] = std::move(children);
    return j;
}

Json DollJson(const DollController& d) {
    Json j = Json::object();
    j["id"] = d.Id();
    j["idDoll"] = d.IdDoll();
    j["dress"] = d.IdDress();
    j["hair"] = d.IdHair();
    j["hairColor"] = d.IdHairColor();
    j["hat"] = d.IdHat();
    j["eyes"] = d.IdEyes;
    j["lip"] = d.IdLip();
    j["accHand"] = d.IdAccHand();
    j["emotion"] = d.IdEmotion();
    j["typeEmotion"] = static_cast<int>(d.TypeEmotion());
    j["typeAnim"] = static_cast<int>(d.TypeAnim());
    j["holdRight"] = d.IsHoldedRightHand();
    j["holdLeft"] = d.IsHoldedLeftHand();
    j["isDressUp"] = d.IsDressUp();
    j["isStage"] = d.IsStage();
    j["isOnTrain"] = d.IsOnTrain;
    return j;
}

}  // namespace

Json RoomAutomation::DumpRoom(const Room& room) {
    Json j = Json::object();
    j["index"] = room.RoomIndex();
    Json items = Json::array();
    Json dolls = Json::array();
    for (size_t i = 0; i < room.ListItems.size(); ++i) {
        const Item* item = room.ListItems[i].Get();
        if (!item || !item->NodePtr()) continue;
        items.push_back(ItemJson(static_cast<int>(i), *item));
        if (auto* doll = dynamic_cast<const DollController*>(item)) dolls.push_back(DollJson(*doll));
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
        if (!item || !item->NodePtr() || !item->GetNode().ActiveInHierarchy()) return std::nullopt;
        return item->GetNode().Position();
    };
}
