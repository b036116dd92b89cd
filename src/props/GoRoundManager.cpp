/*
 * Switches the carousel's animator on and off and uses its enabled flag as the turning state, so
 * the two can't disagree. With no animator, switching does nothing and the carousel reads as
 * still.
 */
#include "props/GoRoundManager.h"

#include "engine/render/Animator.h"
#include "engine/scene/World.h"

void GoRoundManager::SetActiveAnim(bool isActive) {
    if (engine::Animator* anim = _anim.Get()) anim->SetEnabled(isActive);
}

bool GoRoundManager::IsTurning() const {
    const engine::Animator* anim = _anim.Get();
    return anim && anim->Enabled();
}

GoRoundManager* GoRoundManager::First() {
    engine::World* world = engine::World::Current();
    return world ? world->FindObjectOfType<GoRoundManager>() : nullptr;
}
