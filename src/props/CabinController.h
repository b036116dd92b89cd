#pragma once
#include "props/TrainController.h"
#include "props/PropController.h"

// A train cabin (a part of the train item, tagged "Cabin"): a doll dropped on it rides in
// it, a child of the train drawn at _layerInCabin, standing at the cabin's seat point.
class CabinController : public engine::ComponentT<CabinController, PropController> {
public:
    void SetDataDoll(Item& doll);
    TrainController* Train() const { return _train.Get(); }
    void SetParts(TrainController* train, engine::Node* seat) {
        _train = train;
        _originPos = seat;
    }

    template <class B> static void Describe(B& c) {
        c.template Base<PropController>()
            .Field("_train", &CabinController::_train)
            .Field("_originPos", &CabinController::_originPos)
            .Field("_layerInCabin", &CabinController::_layerInCabin);
    }

private:
    engine::Ref<TrainController> _train;
    engine::Ref<engine::Node> _originPos;
    int _layerInCabin = 115;
};
