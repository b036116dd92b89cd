#pragma once
#include <string>

#include "props/MeshItem.h"

struct ItemData;

// A pet (the cats, the monkey): a holdable skeletal item that plays its lift animation while
// the player carries it and, let go over a bed (or another place it sleeps on), curls up
// asleep; on a "Bed" it is drawn at BED_LAYER, tucked in under the bed's cover.
//
// A pet asleep on a bed stays tucked in at BED_LAYER when the bed re-layers its children (a
// toy or a doll put on the bed after it). Asleep is kept with the room (the record's Type_Emotion SLEEP), so a pet left asleep is
// found asleep after a restart: it lies down again once the room has re-attached its items.
class PetController : public engine::ComponentT<PetController, MeshItem> {
public:
    static constexpr int BED_LAYER = 4;
    static constexpr float MESH_LAYER_SECONDS = 0.2f;  // after the room's parenting pass

    void Start() override;
    void SetIndexLayer(int index) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

    void ReadKindRecord(const ItemData& record) override;
    void WriteKindRecord(ItemData& record) const override;
    void DumpState(nlohmann::ordered_json& out) const override;

    bool IsAsleep() const { return _isAsleep; }

    template <class B> static void Describe(B& c) { c.template Base<MeshItem>(); }

protected:
    // What differs per pet.
    virtual void OnLift() {}
    virtual const char* LiftAnimation() const { return "lift"; }
    virtual const char* IdleAnimation() const { return "idle"; }
    virtual bool IdleLoops() const { return true; }
    // Whether it falls asleep on a place with this tag ("Bed" always).
    virtual bool SleepsOn(const std::string& tag) const { return tag == "Bed"; }
    // The skin (and the like) once the pet shows for the first time.
    virtual void ApplyLook() {}

private:
    // Looks under the pet: asleep on a place it sleeps on, at BED_LAYER on a bed.
    void LieDownIfOnBed();
    void LieDown(bool onBed);

    bool _isAsleep = false;
    bool _isTuckedIn = false;  // asleep on a bed: drawn at BED_LAYER whatever its bed says
};
