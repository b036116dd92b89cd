/*
 * Switches the carpet between flying and resting according to its doll riders. UpdateAnim does
 * this when told of a change, and a delayed check after Start covers a carpet that already carries
 * a doll. ListChild is what both consult to find riders.
 */
#include "props/CarpetController.h"

#include "engine/render/Animator.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/time/DelayedCalls.h"
#include "props/PropController.h"

void CarpetController::Start() {
    MeshItem::Start();
    engine::Invoke(this, SPAWN_CHECK_SECONDS, [this] { CheckWhenSpawn(); });
}

void CarpetController::CheckWhenSpawn() {
    if (!IsHasDoll()) return;
    if (engine::Animator* anim = _anim.Get()) anim->SetEnabled(true);
    // Unlike UpdateAnim(true), this plays no sound and leaves the layer alone.
    PlayAnim("fly", true);
}

void CarpetController::UpdateAnim(bool isActive) {
    if (isActive) {
        PropController::PlaySound(Configs::SOUND_TYPE::CARPET);
        if (engine::Animator* anim = _anim.Get()) anim->SetEnabled(true);
        PlayAnim("fly", true);
        SetIndexLayer(FLY_LAYER);
        return;
    }
    // With two dolls aboard, one leaving changes nothing; the leaver must already be out of
    // ListChild, or the carpet flies on.
    if (IsHasDoll()) return;
    PlayAnim("Idle", false);
    SetIndexLayer(REST_LAYER);
    if (engine::Animator* anim = _anim.Get()) anim->SetEnabled(false);
}

bool CarpetController::IsFlying() const { return Animation() == "fly"; }

engine::Node* CarpetController::GetNearestPoint(const engine::Node& target) const {
    engine::Node* best = nullptr;
    // Also a limit: a point 10000 units away or farther is never chosen.
    float bestDistance = 10000;
    for (const auto& ref : _listsTransfrom) {
        engine::Node* point = ref.Get();
        if (!point) continue;
        const float d = PropController::Distance(point->Position(), target.Position());
        if (d < bestDistance) {
            bestDistance = d;
            best = point;
        }
    }
    return best;
}

bool CarpetController::IsHasDoll() const {
    // Children of other types do not count as riders.
    for (const auto& ref : ListChild())
        if (const Item* child = ref.Get(); child && child->Type == Configs::ITEM_DATA_TYPE::DOLL) return true;
    return false;
}
