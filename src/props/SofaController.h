#pragma once
#include <optional>

#include "engine/scene/Math.h"
#include "props/PropController.h"

// A sofa's companion: two seat points a doll sits down on, and the sofa's raised layer.
class SofaController : public engine::ComponentT<SofaController, PropController> {
public:
    static constexpr int RAISED_LAYER = 140;

    void Start() override;
    // Local position of the seat point nearer to the world point `pos` (a tie takes the
    // second); none when the sofa has no seat points.
    std::optional<engine::Vec3> CheckSitPoint(engine::Vec3 pos) const;
    void SetSeatPoints(engine::Node* first, engine::Node* second) {
        _posSit01 = first;
        _posSit02 = second;
    }

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_posSit01", &SofaController::_posSit01)
            .Field("_posSit02", &SofaController::_posSit02)
            .Field("_originLayer", &SofaController::_originLayer);
    }

private:
    engine::Ref<engine::Node> _posSit01;
    engine::Ref<engine::Node> _posSit02;
    int _originLayer = 0;  // non-zero: the sofa is drawn at RAISED_LAYER
};
