/*
 * Plays the effect on touching a matching tag, once the base class has handled the same trigger.
 */
#include "props/ItemEffectHoldable.h"

#include <string_view>

#include "engine/physics/Collider2D.h"

void ItemEffectHoldable::OnTriggerEnter2D(engine::Collider2D& other) {
    ItemDataController::OnTriggerEnter2D(other);
    const std::string_view tag = EffectTag();
    // The empty tag is tested first, so a kind without one never reaches CompareTag.
    if (tag.empty() || !CheckDrag() || !other.NodePtr() || !other.GetNode().CompareTag(tag)) return;
    if (engine::ParticleSystem* eff = _eff.Get()) eff->Play();
}
