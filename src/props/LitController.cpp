/*
 * Plays the bubble and smoke effects of a pour. DisplayBubble prunes dead references, then
 * PlayCopy instantiates a template, starts its particle systems and schedules the copy's removal.
 * The references in _copies turn null once their node is gone, so LiveEffects counts the others.
 */
#include "props/LitController.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "sdk/SDKManager.h"

void LitController::DisplayBubble(bool isActive) {
    if (!isActive) return;
    PlaySound(Configs::SOUND_TYPE::WATER);
    std::erase_if(_copies, [](const engine::Ref<engine::Node>& n) { return !n.Get(); });
    PlayCopy(_bubble);
    PlayCopy(_smoke);
    PellimarSDK::SDKManager::AddTrackingEvent(EVENT_MADE);
}

void LitController::PlayCopy(const engine::TemplateRef& effect) {
    auto blueprint = effect.Get();
    if (!blueprint) return;
    engine::Node* copy = engine::Instantiate(*blueprint, NodePtr());
    if (!copy) return;
    const engine::Node* at = temp.Get();
    copy->SetPosition(at ? at->Position() : GetNode().Position());
    float playSeconds = 0;
    for (engine::ParticleSystem* p : copy->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        p->Play(false);
        // The slowest system decides how long the copy lives: one of 2 s with particles up to 1 s
        // and one of 1 s with particles up to 3 s give 4 s.
        playSeconds = std::max(playSeconds, p->Duration + p->StartLifetime.y);
        // One cycle: a looping template stops emitting after it, then its particles fade.
        if (p->Looping) CallAfter(p->Duration, [ref = engine::Ref<engine::ParticleSystem>(p)] {
            // Held by reference, because the copy may be gone before this delayed call runs.
            if (engine::ParticleSystem* ps = ref.Get()) ps->Stop(false);
        });
    }
    _copies.emplace_back(copy);
    if (engine::World* world = engine::World::Current()) world->DestroyAfter(copy, playSeconds);
}

int LitController::LiveEffects() const {
    return static_cast<int>(std::count_if(_copies.begin(), _copies.end(), [](const auto& n) { return n.Get() != nullptr; }));
}

void LitController::DumpState(nlohmann::ordered_json& out) const { out["effects"] = LiveEffects(); }
