/*
 * Finds draggable items that have ended up outside a room's floors and sets them back on one.
 * Catch measures the floors afresh on each call, asks HasLost about the candidates and hands the
 * lost ones to PutBack, which frees the item from its parent through Detach, takes the floor
 * chosen by Nearest and places the item there. Nothing is remembered between calls. Floors is
 * built before anything moves, and its queries need at least one box, which is why Catch returns
 * early without one.
 */
#include "room/RoomSafetyNet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/physics/Rigidbody2D.h"
#include "room/Item.h"
#include "room/Room.h"

namespace {

// Leaves z out: a bad depth alone does not make an item lost, and PutBack replaces it with 0.
bool Finite(engine::Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool Finite(const engine::Rect& r) {
    return std::isfinite(r.xMin) && std::isfinite(r.yMin) && std::isfinite(r.xMax) && std::isfinite(r.yMax);
}

bool Usable(const Item* item) { return item && item->NodePtr() && !item->IsDestroyPending(); }

struct Floors {
    std::vector<engine::Rect> Boxes;
    // The three limits start inverted, so the first floor's box replaces them whatever its
    // coordinates are.
    float Left = std::numeric_limits<float>::max();
    float Right = std::numeric_limits<float>::lowest();
    float Bottom = std::numeric_limits<float>::max();

    explicit Floors(const Room& room) {
        for (const auto& ref : room.ListItems) {
            const Item* item = ref.Get();
            if (!Usable(item) || !item->GetNode().CompareTag("Ground")) continue;
            const engine::Rect box = item->SpriteBounds();
            // One non-finite box would spoil the shared limits for the whole room.
            if (!Finite(box)) continue;
            Boxes.push_back(box);
            Left = std::min(Left, box.xMin);
            Right = std::max(Right, box.xMax);
            Bottom = std::min(Bottom, box.yMin);
        }
    }

    // Entirely below the lowest floor or beyond the floors' ends (a thing on a shelf by the
    // wall may stick out a little), or nowhere.
    bool HasLost(const Item& item) const {
        const engine::Vec3 p = item.GetNode().Position();
        if (!Finite(p)) return true;
        engine::Rect box = item.SpriteBounds();
        // Without a usable sprite box the item is judged as a single point at its position.
        if (!Finite(box)) box = {p.x, p.y, p.x, p.y};
        // Strict comparisons: with Bottom at -5, a box whose top is exactly -5 still counts as
        // inside, one at -5.1 is lost.
        return box.yMax < Bottom || box.xMax < Left || box.xMin > Right;
    }

    // The floor nearest to p; the lowest one when p is nowhere.
    const engine::Rect& Nearest(engine::Vec3 p) const {
        const engine::Rect* best = &Boxes.front();
        float bestDistance = std::numeric_limits<float>::max();
        for (const engine::Rect& box : Boxes) {
            float distance;
            if (Finite(p)) {
                // Clamping gives the closest point of the box, so inside it both differences are
                // 0. For p (12, -7) and a box from (0, -5) to (10, -4), dx is 2, dy is -2 and the
                // squared distance 8; comparing needs no root.
                const float dx = p.x - std::clamp(p.x, box.xMin, box.xMax);
                const float dy = p.y - std::clamp(p.y, box.yMin, box.yMax);
                distance = dx * dx + dy * dy;
            } else {
                distance = box.yMin;
            }
            if (distance < bestDistance) {
                bestDistance = distance;
                best = &box;
            }
        }
        return *best;
    }
};

void Detach(Item& item, Room& room) {
    if (item.IdParent == Item::NO_ID) return;
    const int id = item.IdParent;
    // The parent's id is an index into ListItems; one out of range has no list to clean, yet the
    // item is still freed below.
    if (id >= 0 && id < static_cast<int>(room.ListItems.size()))
        if (Item* parent = room.ListItems[id].Get()) {
            auto& list = parent->ListChild();
            list.erase(std::remove(list.begin(), list.end(), engine::Ref<Item>(&item)), list.end());
        }
    item.IdParent = Item::NO_ID;
    item.SetParentItem(room.Objects() ? room.Objects() : room.NodePtr());
}

void PutBack(Item& item, Room& room, const Floors& floors) {
    engine::Node& node = item.GetNode();
    const engine::Vec3 was = node.Position();
    Detach(item, room);
    const engine::Rect& floor = floors.Nearest(was);
    const float low = std::max(floor.xMin, Item::MIN_X), high = std::min(floor.xMax, Item::MAX_X);
    // A floor wholly outside MIN_X..MAX_X makes low greater than high, which std::clamp does not
    // allow, so the two are put in order first.
    const float x = std::isfinite(was.x) ? std::clamp(was.x, std::min(low, high), std::max(low, high))
                                         : floor.Center().x;
    const float z = std::isfinite(was.z) ? was.z : 0.0f;
    // A trial placement with the origin on the floor's top shows how far the sprite's foot is from
    // the origin. With the top at -4 and the foot at -4.5, lift is 0.5 and the final y -3.55,
    // which leaves the foot FLOOR_SINK deep at -4.05.
    node.SetPosition({x, floor.yMax, z});
    const engine::Rect box = item.SpriteBounds();
    const float lift = Finite(box) ? floor.yMax - box.yMin : 0.0f;
    node.SetPosition({x, floor.yMax - RoomSafetyNet::FLOOR_SINK + lift, z});
    if (engine::Rigidbody2D* body = item.Body()) body->SetVelocity({0, 0});
    item.SetLayerFollowToPos();
    item.ChangeTypeRegidbody(true);
    spdlog::warn("Room {}: item {} ({}) left the room at ({}, {}); put back on the floor at ({}, {})", room.RoomIndex(),
                 item.Id(), node.Name(), was.x, was.y, node.Position().x, node.Position().y);
}

}  // namespace

int RoomSafetyNet::Catch(Room& room) {
    const Floors floors(room);
    if (floors.Boxes.empty()) return 0;
    int rescued = 0;
    // HasLost is asked anew in the second pass, so a child that came back with its rescued parent
    // is no longer lost and keeps its place on it.
    for (const bool children : {false, true}) {
        for (size_t i = 0; i < room.ListItems.size(); ++i) {
            Item* item = room.ListItems[i].Get();
            if (!Usable(item) || !item->IsDrag || item->CheckDrag() || item->GetNode().CompareTag("Ground")) continue;
            if ((item->IdParent != Item::NO_ID) != children || !floors.HasLost(*item)) continue;
            PutBack(*item, room, floors);
            ++rescued;
        }
    }
    return rescued;
}
