#include "props/PetController.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/DelayedCalls.h"
#include "room/ItemData.h"

void PetController::Start() {
    MeshItem::Start();
    ApplyLook();
    // A pet saved asleep lies down again where the room put it back.
    engine::Invoke(this, MESH_LAYER_SECONDS, [this] {
        SyncMesh();
        if (_isAsleep) LieDownIfOnBed();
    });
}

void PetController::OnPointerDown(const engine::PointerEvent& e) {
    MeshItem::OnPointerDown(e);
    if (!CheckDrag()) return;
    _isAsleep = false;
    OnLift();
    SyncMesh();
    PlayAnim(LiftAnimation(), true);
}

void PetController::OnPointerUp(const engine::PointerEvent& e) {
    const bool wasDragged = CheckDrag();
    MeshItem::OnPointerUp(e);
    if (!wasDragged) return;
    SyncMesh();
    _isAsleep = false;
    PlayAnim(IdleAnimation(), IdleLoops());
    if (!IsHolding) LieDownIfOnBed();
}

void PetController::LieDownIfOnBed() {
    auto* physics = engine::Physics2D::Current();
    if (!physics) return;
    bool sleeps = false, onBed = false;
    for (engine::Collider2D* hit : physics->OverlapPointAll(GetNode().Position().XY())) {
        if (!hit || !hit->NodePtr() || &hit->GetNode() == NodePtr()) continue;
        const std::string& tag = hit->GetNode().Tag();
        if (!SleepsOn(tag)) continue;
        sleeps = true;
        if (tag == "Bed") onBed = true;
    }
    if (sleeps) LieDown(onBed);
    else _isAsleep = false;
}

void PetController::LieDown(bool onBed) {
    _isAsleep = true;
    PlayAnim("sleep", true);
    if (onBed) SetIndexLayer(BED_LAYER);
}

void PetController::ReadKindRecord(const ItemData& record) {
    MeshItem::ReadKindRecord(record);
    _isAsleep = record.Type_Emotion == Configs::TYPE_EMOTION::SLEEP;
}

void PetController::WriteKindRecord(ItemData& record) const {
    MeshItem::WriteKindRecord(record);
    record.Type_Emotion = _isAsleep ? Configs::TYPE_EMOTION::SLEEP : Configs::TYPE_EMOTION::DEFAULT;
}

void PetController::DumpState(nlohmann::ordered_json& out) const {
    MeshItem::DumpState(out);
    out["asleep"] = _isAsleep;
}
