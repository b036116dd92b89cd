/*
 * Switches the horse's animator, the stage music and the first carousel found together as one
 * ride. A ride starts when a doll is seated, or from a single delayed look at the horse's children
 * after Start. Both paths call ActiveAnim first and TurnCarousel(true) second, because ActiveAnim
 * ends by stopping the carousel.
 */
#include "props/HourseController.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "props/GoRoundManager.h"
#include "room/GamesManager.h"
#include "room/Item.h"
#include "ui/AudioManager.h"

void HourseController::Start() {
    tempPos = GetNode().Position();
    CallAfter(SPAWN_CHECK_SECONDS, [this] { CheckHasDollInHourse(); });
}

// With no child on the horse only the music is reset; the animator and the carousel are left as
// they are.
void HourseController::CheckHasDollInHourse() {
    Item* horse = OwnItem();
    if (horse && !horse->ListChild().empty()) {
        ActiveAnim(true);
        TurnCarousel(true);
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOutStage();
}

void HourseController::TurnCarousel(bool isActive) {
    if (GoRoundManager* carousel = GoRoundManager::First()) carousel->SetActiveAnim(isActive);
}

void HourseController::UpdateStatusHouse(engine::Rigidbody2D* body, Item& doll, bool) {
    if (GamesManager* gm = GamesManager::IfExists()) gm->IsDinamic = false;
    if (body) {
        // Kinematic and with no velocity, the doll is not pulled off the saddle by gravity or by
        // leftover motion.
        body->SetIsKinematic(true);
        body->SetVelocity({0, 0});
    }
    // From where the horse is in the room: a carousel's horse stands on the carousel, so its
    // own local position says nothing about where its saddle is.
    const engine::Vec3 horse = GetNode().Position();
    // With the default seat, a horse at (2, 1) puts the doll at (2.3, 0.4, -1).
    if (doll.NodePtr()) doll.GetNode().SetPosition({horse.x + _seat.x, horse.y + _seat.y, -1});
    ActiveAnim(true);
    TurnCarousel(true);
}

void HourseController::ActiveAnim(bool isActive) {
    if (engine::Animator* anim = _anim.Get()) anim->SetEnabled(isActive);
    if (AudioManager* audio = AudioManager::Instance()) {
        if (isActive) audio->PlayOnStage(audio->Clip(_ferrisSound));
        else audio->PlayOutStage();
    }
    TurnCarousel(false);
}

bool HourseController::IsRiding() const {
    const engine::Animator* anim = _anim.Get();
    return anim && anim->Enabled();
}
