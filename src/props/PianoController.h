#pragma once
#include "props/MeshItem.h"

// The piano: locked until the player watches a rewarded ad (through the unlock offer); open,
// each tap switches between its two tunes, which become the room's music. A press never
// picks it up.
class PianoController : public engine::ComponentT<PianoController, MeshItem> {
public:
    static constexpr const char* OPEN_KEY = "isOpenPiano";
    static constexpr const char* UNLOCK_EVENT = "Click_Piano";

    void Start() override;
    // Replaces the holdable's press: plays, or asks for the unlock.
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override { (void)e; }

    // Switches tune: the second after the first, the first otherwise.
    void CheckPlaySound();
    engine::SkeletonAnimation* GetSkeleton() { FindMesh(); return Mesh(); }
    bool IsLocked() const;
    bool IsPlayMusic1() const { return _isPlayMusic1; }
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) { c.template Base<MeshItem>(); }

private:
    bool _isPlayMusic1 = false;  // the first tune is what the piano plays now
};
