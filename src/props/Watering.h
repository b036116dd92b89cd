#pragma once
#include "props/PropController.h"

// A watering can: dragged against a "Tree" it makes that tree blossom.
class Watering : public engine::ComponentT<Watering, PropController> {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
