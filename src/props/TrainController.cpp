/*
 * Drives the train as one tween sequence on its item's node, started by a press or, after a delay,
 * by an item that already has IsMoveTrain set. Move sets that flag and keeps the sequence in _run;
 * EndRun clears the flag when the sequence completes, which lets the next press through.
 */
#include "props/TrainController.h"

#include "engine/render/ParticleSystem.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "room/Item.h"
#include "sdk/SDKManager.h"

void TrainController::Start() { CallAfter(SPAWN_CHECK_SECONDS, [this] { SetData(); }); }

void TrainController::SetData() {
    Item* item = OwnItem();
    // IsRunning tells a flag restored by loading from one set by a press during the delay: in the
    // second case the run is live and must not be restarted.
    if (!item || !item->IsMoveTrain || IsRunning()) return;
    engine::Node& n = item->GetNode();
    const engine::Vec3 p = n.Position();
    n.SetPosition({_originPos_X, p.y, p.z});
    Move();
}

void TrainController::OnPointerDown(const engine::PointerEvent&) {
    Item* item = OwnItem();
    if (!item || item->IsMoveTrain) return;
    PellimarSDK::SDKManager::AddTrackingEvent("Train_Run");
    Move();
}

bool TrainController::IsRunning() const { return _run.IsActive(); }

void TrainController::Move() {
    Item* item = OwnItem();
    if (!item || !engine::tween::Tweens::Current()) {
        // No tweens means no run and no later EndRun, so a flag left set would block further
        // presses.
        if (item) item->IsMoveTrain = false;
        return;
    }
    PlaySound(Configs::SOUND_TYPE::TRAIN);
    if (engine::ParticleSystem* smoke = _smoke.Get()) smoke->Play();
    item->IsMoveTrain = true;
    engine::Node* n = &item->GetNode();
    const float startX = _startPos_X;
    engine::tween::Sequence run = engine::tween::NewSequence();
    // With the default fields a train at x 3 drives to 11, jumps to -6 and drives back to 3,
    // taking 5 seconds in all.
    run.Append(engine::tween::DOMoveX(n, _endPos_X, RUN_SECONDS).SetEase(engine::tween::Ease::Linear).SetId(TWEEN_ID));
    // Y and z are read at the moment of the jump, so a change to them during the first leg is
    // kept.
    run.AppendCallback([ref = engine::Ref<engine::Node>(n), startX] {
        if (engine::Node* node = ref.Get()) {
            const engine::Vec3 p = node->Position();
            node->SetPosition({startX, p.y, p.z});
        }
    });
    run.Append(engine::tween::DOMoveX(n, _originPos_X, RUN_SECONDS).SetEase(engine::tween::Ease::Linear).SetId(TWEEN_ID));
    run.SetTarget(n).SetId(TWEEN_ID);
    run.OnComplete([ref = engine::Ref<TrainController>(this)] {
        if (TrainController* self = ref.Get()) self->EndRun();
    });
    _run = run;
}

void TrainController::EndRun() {
    if (Item* item = OwnItem()) item->IsMoveTrain = false;
    if (engine::ParticleSystem* smoke = _smoke.Get()) smoke->Stop();
}

void TrainController::OnDestroy() {
    PropController::OnDestroy();
    // Only this train's run: another train's "move" tweens go on.
    _run.Kill();
    if (Item* item = OwnItem(); item && item->NodePtr()) engine::tween::DOKill(&item->GetNode());
}
