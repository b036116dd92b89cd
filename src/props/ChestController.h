#pragma once
#include <string>

#include "props/MeshItem.h"

// A treasure chest (ids 3 and 4) drawn by a skeletal model. Locked, it shows two decor
// wands and a tap asks for a rewarded ad; the ad watched, it opens ("open", then
// "open_idle" after OPEN_SECONDS), stores its own key for good and raises the room's
// reveal, which shows the wands of this chest only (each wand checks its own chest's key).
// An open chest rests as "closed_idle" after a restart and plays the opening on every tap.
// It never moves: pressing and dragging it do nothing.
class ChestController : public engine::ComponentT<ChestController, MeshItem> {
public:
    static constexpr float OPEN_SECONDS = 1.5f;
    static constexpr int OPEN_MESH_ORDER = 120;
    static constexpr const char* EVENT_PREFIX = "Click_Chest_";

    int _idChest = 3;

    // The stored key of chest `id`: "openChest03" for 3, "openChest04" for any other id.
    static const char* KeyOf(int idChest);
    static bool IsChestOpen(int idChest);
    bool IsOpen() const { return IsChestOpen(_idChest); }
    bool IsOpening() const { return _routine != 0; }

    void ActiveWand(bool isActive);

    void Start() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerDrag(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<MeshItem>()
            .Field("_wand01", &ChestController::_wand01)
            .Field("_wand02", &ChestController::_wand02)
            .Field("_idChest", &ChestController::_idChest);
    }

private:
    void StopOpening();
    void PlayOpening();
    engine::Ref<engine::Node> _wand01, _wand02;
    int _routine = 0;  // the pending end of the opening (0 = not opening)
};
