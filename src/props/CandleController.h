#pragma once
#include "dolls/ItemDataController.h"
#include "engine/render/ParticleSystem.h"
#include "room/ItemStateCompanion.h"

// A candle a doll can hold. Its flame is drawn at the candle's layer, and over everything
// (DRAG_LAYER) while the player carries it; soap touching it puts the flame out until the
// soap goes away again.
class CandleController : public engine::ComponentT<CandleController, ItemDataController>, public ItemStateCompanion {
public:
    static constexpr int DRAG_LAYER = 200;

    void Start() override;
    void SetIndexLayer(int index) override;
    void SetLayer(int index) override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    bool IsLit() const;
    void DumpState(nlohmann::ordered_json& out) const override { out["lit"] = IsLit(); }

    template <class B> static void Describe(B& c) {
        c.template Base<ItemDataController>().Field("_effect", &CandleController::_effect);
    }

private:
    void SetFlameOrder(int order);

    engine::Ref<engine::ParticleSystem> _effect;
};
