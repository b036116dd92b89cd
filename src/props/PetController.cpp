#include "props/PetController.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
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

void PetController::SetIndexLayer(int index) { MeshItem::SetIndexLayer(_isTuckedIn ? BED_LAYER : index); }

void PetController::OnPointerDown(const engine::PointerEvent& e) {
    // Picked up it wakes (and leaves its bed's layer); a press that picks nothing up changes nothing.
    const bool asleep = _isAsleep, tuckedIn = _isTuckedIn;
    _isAsleep = _isTuckedIn = false;
    MeshItem::OnPointerDown(e);
    if (!CheckDrag()) {
        _isAsleep = asleep;
        _isTuckedIn = tuckedIn;
        return;
    }
    OnLift();
    SyncMesh();
    PlayAnim(LiftAnimation(), true);
}

void PetController::OnPointerUp(const engine::PointerEvent& e) {
    const bool wasDragged = CheckDrag();
    MeshItem::OnPointerUp(e);
    if (!wasDragged) return;
    SyncMesh();
    _isAsleep = _isTuckedIn = false;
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
    else _isAsleep = _isTuckedIn = false;
}

void PetController::LieDown(bool onBed) {
    _isAsleep = true;
    PlayAnim("sleep", true);
    _isTuckedIn = onBed;
    if (!onBed) return;
    SetIndexLayer(BED_LAYER);
    // A high bed reaches into the wall above the floor, where a let-go thing falls: a pet
    // asleep on the bed stays on it.
    if (engine::Rigidbody2D* body = Body()) {
        body->SetIsKinematic(true);
        body->SetVelocity({0, 0});
    }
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
