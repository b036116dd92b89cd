#pragma once
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "props/PropController.h"

// A plush toy that can get clean: dirty (as the castle authors it), soap touching it
// sparkles it clean for good. Cleanliness is not saved: a dirty plush is dirty again on the
// next visit.
class PlushController : public engine::ComponentT<PlushController, PropController> {
public:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void UpdateState();
    bool IsDirty() const { return _isDirty; }
    void DumpState(nlohmann::ordered_json& out) const override { out["dirty"] = _isDirty; }

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_isDirty", &PlushController::_isDirty)
            .Field("_spritesDirty", &PlushController::_spritesDirty)
            .Field("_spriteRenderer", &PlushController::_spriteRenderer);
    }

private:
    bool _isDirty = false;
    std::vector<engine::SpritePtr> _spritesDirty;  // [0] clean, [1] dirty
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};
