#pragma once
#include "props/PropController.h"

// A slice of the birthday cake: out in the room only once the cake has been cut (and until
// it is eaten). It waits hidden for the cake's reveal, and any other reveal of the room
// leaves it hidden while the cake is whole.
class CakeSmall : public engine::ComponentT<CakeSmall, PropController> {
public:
    bool HearsRoomReveal() const override { return true; }
    bool HearsRevealWhileHidden() const override { return true; }
    void OnRoomReveal() override { SetActiveObj(); }
    void OnEnable() override;
    // Shows the slice when the cake is cut and the slice not eaten; hides it otherwise.
    void SetActiveObj();
    bool IsShown() const;

    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) { c.template Base<PropController>(); }

private:
    engine::Node* Slice() const;
};
