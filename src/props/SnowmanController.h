#pragma once

#include "props/PropController.h"

// The snowman's companion on the snowman item's node. A snowman let go on a seesaw sits on
// its end and tips it (the item's own landing rule, through the seesaw's receiver); the
// seesaw then counts it as a rider. Picked up, the snowman stands upright again (riding a
// tilted seesaw turned it with the seesaw); when its contact with a seesaw ends, that
// seesaw re-balances over the riders it still has. Let go elsewhere while still touching the
// seesaw (on a dresser beside it), it never ends that contact: the release re-balances the
// room's seesaws as well, so none stays tipped under a rider that has gone.
class SnowmanController : public engine::ComponentT<SnowmanController, PropController> {
public:
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    template <class B> static void Describe(B& c) { c.template Base<PropController>(); }
};
