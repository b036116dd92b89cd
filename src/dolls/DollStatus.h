#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "dolls/DollController.h"

// The doll's contact sensor, on a child of the doll with a trigger collider. While the doll
// is dragged it prepares what the release will do: touching a seat makes it sit, a bed
// readies it to lie down, a cage opens; leaving them undoes it (stand up, wake, stop the
// horse, re-balance the seesaw, leave the stage, the cage, the cabin or the carpet).
class DollStatus : public engine::ComponentT<DollStatus> {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    DollController* Doll() const { return _doll.Get(); }
    void SetDoll(DollController* doll) { _doll = doll; }

    template <class B> static void Describe(B& c) { c.Field("_doll", &DollStatus::_doll); }

private:
    bool Watching() const;
    engine::Ref<DollController> _doll;
};
