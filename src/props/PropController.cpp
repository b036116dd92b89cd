/*
 * Gives props their shared steps: finding the item they belong to, hearing the room's reveal, and
 * playing sounds and sparkles. The reveal subscription follows enable, disable and destroy, and
 * the managers are looked up at each use, so a missing one turns the step into nothing.
 */
#include "props/PropController.h"

#include <cmath>

#include "core/AssetManager.h"
#include "engine/time/DelayedCalls.h"
#include "room/GamesManager.h"
#include "room/Item.h"
#include "room/Room.h"
#include "ui/AudioManager.h"

Item* PropController::ItemAbove(const engine::Node* node) {
    // Starts at the node itself, so an item there wins over one higher up.
    for (const engine::Node* n = node; n; n = n->Parent())
        if (Item* item = n->GetComponent<Item>()) return item;
    return nullptr;
}

Item* PropController::OwnItem() const {
    if (Item* item = _item.Get()) return item;
    return ItemAbove(NodePtr());
}

bool PropController::IsItemDragged() const {
    const Item* item = OwnItem();
    return item && item->CheckDrag();
}

void PropController::OnEnable() {
    if (!HearsRoomReveal()) return;
    // Holds a Ref instead of a bare this, so a reveal that comes after the controller is gone
    // finds null and stops.
    _reveal.Connect([ref = engine::Ref<PropController>(this)] {
        PropController* self = ref.Get();
        if (self && !self->IsDestroyPending() && (self->IsActiveAndEnabled() || self->HearsRevealWhileHidden()))
            self->OnRoomReveal();
    });
}

void PropController::OnDisable() {
    // A prop that waits hidden must keep its link here, or the reveal it waits for would never
    // reach it.
    if (!HearsRevealWhileHidden()) _reveal.Disconnect();
}

void PropController::OnDestroy() { _reveal.Disconnect(); }

void PropController::PlaySound(Configs::SOUND_TYPE type) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(type);
}

void PropController::SpawnBlink(engine::Node* at) const {
    if (AssetManager* assets = AssetManager::Instance()) assets->SpawnVfxBlink(at ? at : NodePtr());
}

int PropController::CallAfter(float seconds, std::function<void()> fn) {
    return engine::Invoke(this, seconds, std::move(fn));
}

float PropController::Distance(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
