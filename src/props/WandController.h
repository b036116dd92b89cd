#pragma once
#include "props/MeshItem.h"
#include "props/RoomRevealLink.h"

// A magic wand a chest releases: a holdable that stays hidden until its own chest
// (`_idChest`, 3 or 4) is open. It hears the room's reveal from its first frame until it is
// destroyed (also while hidden), and shows itself on a reveal only when its own chest's key
// is set: another chest opening never shows it. In a doll's hand it sits at the wand grip
// of its chest (GRIP_3 for chest 3, GRIP_OTHER otherwise), at scale 1.
class WandController : public engine::ComponentT<WandController, MeshItem> {
public:
    static constexpr engine::Vec3 GRIP_3{0, -0.6f, -1.2f};
    static constexpr engine::Vec3 GRIP_OTHER{0, -0.4f, -1.2f};

    int _idChest = 3;

    void SetActiveObj();
    void DisActiveObj();
    bool IsShown() const;

    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void CheckHoldItem() override;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<MeshItem>().Field("_idChest", &WandController::_idChest);
    }

private:
    void TakeGrip();

    RoomRevealLink _reveal;  // connected from the first frame until destroyed
};
