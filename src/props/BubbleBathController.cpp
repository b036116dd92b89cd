/*
 * Turns a dragged bottle's contact with a tub into a pour event carrying the tub item's id, which
 * BathController matches against its own.
 */
#include "props/BubbleBathController.h"

#include "engine/physics/Collider2D.h"
#include "props/EventManager.h"
#include "props/PropController.h"

void BubbleBathController::OnTriggerEnter2D(engine::Collider2D& other) {
    Item::OnTriggerEnter2D(other);
    if (!CheckDrag() || !other.NodePtr() || !other.GetNode().CompareTag("Basket")) return;
    const Item* tub = PropController::ItemAbove(other.NodePtr());
    // Without an item there is no id to send.
    if (!tub || tub == this) return;
    if (engine::ParticleSystem* eff = _eff.Get()) eff->Play();
    EventManager::EmitEvent(EventManager::EVENT_TYPE::BUBBLE_BATH, tub->Id());
}
