#pragma once
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "props/PropController.h"

// The toy train: a press sends it on a run across the room and round again. A run drives
// to world x _endPos_X in RUN_SECONDS, jumps to _startPos_X and drives back to _originPos_X
// in RUN_SECONDS (both linear); the item's IsMoveTrain is set for the whole run and saved,
// so a train saved running starts a new run from _originPos_X when the room loads again.
// Riders travel along as children. Each train stops only its own run.
class TrainController : public engine::ComponentT<TrainController, PropController> {
public:
    static constexpr float RUN_SECONDS = 2.5f;
    static constexpr float SPAWN_CHECK_SECONDS = 1.0f;
    static constexpr const char* TWEEN_ID = "move";

    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEvent& e) override;

    // Starts a run (the caller checks that none is running).
    void Move();
    bool IsRunning() const;
    void DumpState(nlohmann::ordered_json& out) const override { out["running"] = IsRunning(); }
    void SetSmoke(engine::ParticleSystem* smoke) { _smoke = smoke; }
    Item* TrainItem() const { return OwnItem(); }

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_endPos_X", &TrainController::_endPos_X)
            .Field("_startPos_X", &TrainController::_startPos_X)
            .Field("_originPos_X", &TrainController::_originPos_X)
            .Field("_smoke", &TrainController::_smoke);
    }

private:
    void SetData();
    void EndRun();

    float _endPos_X = 11;
    float _startPos_X = -6;
    float _originPos_X = 3;
    engine::Ref<engine::ParticleSystem> _smoke;
    engine::tween::Sequence _run;
};
