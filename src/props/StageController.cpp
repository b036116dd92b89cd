/*
 * Lights star particles over a stage according to whether a doll is among the stage item's direct
 * children. That list is read afresh on each check, so no occupancy flag is kept here. Start
 * checks once after a delay and, if a doll is found, also informs the games manager. The made star
 * node is remembered in partical, which decides between making and replaying.
 */
#include "props/StageController.h"

#include "engine/content/Instantiate.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "room/GamesManager.h"
#include "room/Item.h"

Item* StageController::StageItem() const {
    if (Item* item = itemStage.Get()) return item;
    return OwnItem();
}

void StageController::Start() {
    CallAfter(LOAD_CHECK_SECONDS, [this] {
        if (!IsHasDoll()) return;
        if (GamesManager* gm = GamesManager::IfExists()) {
            gm->IsOnStage = true;
            gm->DollInStage();
        }
        DisplayStar(true);
    });
}

bool StageController::IsHasDoll() const {
    const Item* stage = StageItem();
    if (!stage) return false;
    for (const auto& ref : stage->ListChild())
        if (const Item* child = ref.Get(); child && child->Type == Configs::ITEM_DATA_TYPE::DOLL) return true;
    return false;
}

bool StageController::AnyStageHasDoll() {
    engine::World* world = engine::World::Current();
    if (!world) return false;
    for (StageController* stage : world->FindObjectsOfType<StageController>())
        if (stage->IsHasDoll()) return true;
    return false;
}

engine::ParticleSystem* StageController::Stars() const {
    engine::Node* n = partical.Get();
    return n ? n->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
}

void StageController::DisplayStar(bool isActive) {
    if (isActive) {
        // Made once; a stage lit again after its stars stopped plays them again.
        if (partical) {
            if (engine::ParticleSystem* p = Stars()) p->Play();
            return;
        }
        // Without a blueprint partical stays empty, so a later call tries again.
        auto blueprint = particalStar.Get();
        if (!blueprint) return;
        engine::Node* stars = engine::Instantiate(*blueprint, NodePtr());
        if (!stars) return;
        // Set before Stars() is called below, because Stars() searches under partical.
        partical = stars;
        const engine::Node* at = temp.Get();
        stars->SetPosition(at ? at->Position() : GetNode().Position());
        if (engine::ParticleSystem* p = Stars()) p->Play();
        return;
    }
    // A departing doll must already be out of the child list when this runs, or it still counts
    // and the stars keep playing.
    if (IsHasDoll()) return;
    if (engine::ParticleSystem* p = Stars()) p->Stop();
}
