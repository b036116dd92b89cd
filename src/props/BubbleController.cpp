/*
 * Runs the bubble machine's press and release. A press blows at once when unlocked, otherwise it
 * goes through PropUnlock, whose callback blows; a release stops the particles and plays the rest
 * animation. The particles and the skeleton are each optional.
 */
#include "props/BubbleController.h"

#include "core/Configs.h"
#include "props/PropUnlock.h"

bool BubbleController::IsUnlocked() { return PropUnlock::IsOpen(Configs::OPEN_BUBBLE); }

void BubbleController::Play(const char* animation) {
    // Both animations loop on track 0, so each one replaces the last.
    if (engine::SkeletonAnimation* s = _skeleton.Get()) s->SetAnimation(0, animation, true);
}

void BubbleController::Start() {
    // A skeleton that is already assigned wins over the search among the children.
    if (!_skeleton) _skeleton = GetNode().GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (IsUnlocked()) Play("idle_active");
}

void BubbleController::Blow() {
    if (engine::ParticleSystem* p = _particle.Get()) p->Play();
    Play("idle_active");
}

bool BubbleController::IsBlowing() const {
    const engine::ParticleSystem* p = _particle.Get();
    return p && p->IsEmitting();
}

void BubbleController::OnPointerDown(const engine::PointerEvent&) {
    if (IsUnlocked()) {
        Blow();
        return;
    }
    PropUnlock::Request request{Configs::OPEN_BUBBLE, EVENT_UNLOCK, NodePtr(), true};
    request.ToastOnFailure = false;
    // The answer may come after the machine is gone, so the callback holds a Ref and checks it
    // before blowing.
    PropUnlock::Ask(this, std::move(request), [ref = engine::Ref<BubbleController>(this)] {
        if (BubbleController* self = ref.Get()) self->Blow();
    });
}

void BubbleController::OnPointerUp(const engine::PointerEvent&) {
    if (engine::ParticleSystem* p = _particle.Get()) p->Stop();
    Play("idle");
}

void BubbleController::DumpState(nlohmann::ordered_json& out) const {
    out["locked"] = !IsUnlocked();
    out["playing"] = IsBlowing();
}
