#pragma once
#include <string>
#include <vector>

#include "engine/content/TemplateRef.h"
#include "props/PropController.h"

// The cauldron: a potion poured in (DisplayBubble(true)) makes it bubble and smoke. Each
// pour plays a copy of the bubble and of the smoke template at `temp`; a copy is removed
// once it has played (its emission for one cycle, then the longest particle life), so
// pouring again and again never piles copies up.
class LitController : public engine::ComponentT<LitController, PropController> {
public:
    static constexpr const char* EVENT_MADE = "Poiton_make";

    void DisplayBubble(bool isActive);
    // Copies made by pours that are still playing.
    int LiveEffects() const;

    void SetEffects(std::string bubble, std::string smoke) {
        _bubble = engine::TemplateRef(std::move(bubble));
        _smoke = engine::TemplateRef(std::move(smoke));
    }

    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_bubble", &LitController::_bubble)
            .Field("_smoke", &LitController::_smoke)
            .Field("temp", &LitController::temp);
    }

private:
    void PlayCopy(const engine::TemplateRef& effect);

    engine::TemplateRef _bubble, _smoke;
    engine::Ref<engine::Node> temp;
    std::vector<engine::Ref<engine::Node>> _copies;  // live copies (gone ones are pruned per pour)
};
