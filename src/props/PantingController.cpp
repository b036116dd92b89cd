/*
 * Shows the painting as locked, opening or open, judged by the stored OPEN_KEY and the delayed
 * call in _routine. A press while locked goes to PropUnlock, whose callback runs Open. Open plays
 * "open" until the delayed call switches to "open_idle".
 */
#include "props/PantingController.h"

#include "engine/time/DelayedCalls.h"
#include "props/PropUnlock.h"

bool PantingController::IsLocked() const { return !PropUnlock::IsOpen(OPEN_KEY); }

void PantingController::Start() {
    if (!_skeleton) _skeleton = GetNode().GetComponentInChildren<engine::SkeletonAnimation>(true);
    Play(IsLocked() ? "lock" : "open_idle");
}

void PantingController::Play(const char* name) {
    if (engine::SkeletonAnimation* mesh = _skeleton.Get()) mesh->SetAnimation(0, name, true);
}

void PantingController::OnPointerDown(const engine::PointerEvent& e) {
    (void)e;
    if (PropUnlock::PopupShown()) return;
    PlaySound(Configs::SOUND_TYPE::CLICK_DOLL);
    if (!IsLocked()) {
        // A press during the opening must not cut its animation short.
        if (!IsOpening()) Play("open_idle");
        return;
    }
    PropUnlock::Ask(this, {OPEN_KEY, UNLOCK_EVENT, NodePtr(), false}, [ref = engine::Ref<PantingController>(this)] {
        // The painting may be gone by the time the callback runs, so it is reached through a
        // reference.
        if (PantingController* painting = ref.Get()) painting->Open();
    });
}

void PantingController::Open() {
    // A call left from an earlier opening would end this one early and clear _routine.
    if (engine::DelayedCalls* calls = engine::DelayedCalls::Current(); calls && _routine) calls->Cancel(_routine);
    Play("open");
    _routine = CallAfter(OPEN_SECONDS, [this] {
        // Zero makes IsOpening false again.
        _routine = 0;
        Play("open_idle");
    });
}

const std::string& PantingController::Animation() const {
    static const std::string none;
    const engine::SkeletonAnimation* mesh = _skeleton.Get();
    return mesh ? mesh->CurrentAnimationName(0) : none;
}

void PantingController::DumpState(nlohmann::ordered_json& out) const {
    out["locked"] = IsLocked();
    out["opening"] = IsOpening();
    out["animation"] = Animation();
}
