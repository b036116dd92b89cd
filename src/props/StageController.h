#pragma once
#include "engine/render/ParticleSystem.h"
#include <functional>
#include <string>

#include "engine/content/TemplateRef.h"
#include "props/PropController.h"

// A stage's companion: stars over the stage while a doll stands on it.
//
// The games manager's IsOnStage says whether some doll stands on a stage now; the stage
// sets it again once the room has re-attached its dolls after loading (a saved doll on
// the stage lights it, a room without one leaves it off).
class StageController : public engine::ComponentT<StageController, PropController> {
public:
    static constexpr float LOAD_CHECK_SECONDS = 0.2f;  // after the room's parenting pass

    void Start() override;
    // true: the stars are made once (from particalStar at temp) and play; later calls play
    // them again if they had stopped. false: the stars stop, unless a doll is still on the stage.
    void DisplayStar(bool isActive);
    // A doll is among the stage item's children.
    bool IsHasDoll() const;
    void DumpState(nlohmann::ordered_json& out) const override { out["hasDoll"] = IsHasDoll(); }
    // Some stage of the open scene has a doll on it.
    static bool AnyStageHasDoll();
    engine::ParticleSystem* Stars() const;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("particalStar", &StageController::particalStar)
            .Field("temp", &StageController::temp)
            .Field("itemStage", &StageController::itemStage)
            .Method("DisplayStar", std::function<void(StageController&, const std::string&)>(
                                       [](StageController& s, const std::string& on) { s.DisplayStar(on == "1" || on == "true"); }));
    }

    engine::TemplateRef particalStar;
    engine::Ref<engine::Node> temp;
    engine::Ref<Item> itemStage;

private:
    Item* StageItem() const;
    engine::Ref<engine::Node> partical;  // the star particles, made once
};
