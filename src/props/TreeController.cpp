/*
 * Plays the growing animation and swaps to the idle one through a single delayed call, whose
 * handle is _routine. Watering and disabling both cancel that handle first, so at most one swap is
 * pending.
 */
#include "props/TreeController.h"

#include "engine/time/DelayedCalls.h"

void TreeController::StopRoutine() {
    if (engine::DelayedCalls* calls = engine::DelayedCalls::Current(); calls && _routine) calls->Cancel(_routine);
    _routine = 0;
}

void TreeController::OnDisable() {
    StopRoutine();
    MeshItem::OnDisable();
}

void TreeController::PlayParticalTree() {
    StopRoutine();
    if (engine::ParticleSystem* p = _partical.Get()) p->Play();
    FindMesh();
    // Without a mesh the particles still play, but no swap is scheduled.
    if (!Mesh()) return;
    PlayAnim("flower_grow", false);
    _routine = engine::Invoke(this, GROW_SECONDS, [this] {
        _routine = 0;
        PlayAnim("flower_idle", false);
    });
}

bool TreeController::IsBlossoming() const {
    const std::string& name = Animation();
    return name == "flower_grow" || name == "flower_idle";
}

void TreeController::DumpState(nlohmann::ordered_json& out) const {
    MeshItem::DumpState(out);
    out["blossom"] = IsBlossoming();
}
