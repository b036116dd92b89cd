#pragma once
#include <functional>

#include "core/Configs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "room/Item.h"
#include "room/ItemStateCompanion.h"
#include "props/RoomRevealLink.h"
#include "room/Room.h"


// Base of a prop's companion controller: a behaviour on a room item's node (or on a part of
// it) that makes the item react, while dragging, layering and saving stay with the item.
//
// What it gives every prop:
// - OwnItem(): the item it belongs to: `_item` when the template names one, else the Item
//   on its own node or the nearest one above it.
// - pointer down / up: a companion on the item's own node hears the press the item takes
//   (the input sends a world press to every pointer handler of the node).
// - IsItemDragged(): whether the player is dragging the item now (contact reactions of most
//   props happen only then).
// - CallAfter(): a delayed call bound to this controller (dropped if it is destroyed first).
// - the room reveal: a controller whose HearsRoomReveal() is true has OnRoomReveal() called
//   for every ActiveItem of the open room while it is enabled (or also while hidden, with
//   HearsRevealWhileHidden()); it subscribes once however often it is enabled; the
//   subscription is undone when it is disabled (unless it hears while hidden) or destroyed,
//   and dies with the room.
// - the shared sound and sparkle steps.
// A controller with a state of its own overrides DumpState (ItemStateCompanion) so the room
// dump shows it under the item's "prop".
class PropController : public engine::ComponentT<PropController>,
                       public engine::IPointerHandler,
                       public ItemStateCompanion {
public:
    Item* OwnItem() const;
    // The Item on `node` or on the nearest node above it, or null.
    static Item* ItemAbove(const engine::Node* node);
    void SetItem(Item* item) { _item = item; }
    bool IsItemDragged() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Props that react to the room's reveal override both.
    virtual bool HearsRoomReveal() const { return false; }
    virtual void OnRoomReveal() {}
    // A prop that waits hidden for the reveal (a cake slice) stays subscribed while it is
    // disabled; it is unsubscribed when destroyed.
    virtual bool HearsRevealWhileHidden() const { return false; }
    bool IsListeningToRoom() const { return _reveal.IsConnected(); }

    static void PlaySound(Configs::SOUND_TYPE type);
    // Straight-line distance in three dimensions (seat and rider points).
    static float Distance(engine::Vec3 a, engine::Vec3 b);
    // The shared sparkle as a child of `at` (this node when null).
    void SpawnBlink(engine::Node* at = nullptr) const;

    template <class B> static void Describe(B& c) { c.Field("_item", &PropController::_item); }

protected:
    int CallAfter(float seconds, std::function<void()> fn);

    engine::Ref<Item> _item;

private:
    RoomRevealLink _reveal;  // connected while enabled and hearing the reveal
};
