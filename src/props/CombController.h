#pragma once
#include "dolls/ItemDataController.h"

// A comb: drawn over a doll's hair while dragged, it gives the doll its hair style
// IdHairComb. A doll the salon is working on (blocked) is left alone.
class CombController : public engine::ComponentT<CombController, ItemDataController> {
public:
    int IdHairComb = 0;

    void CopyKindFromTemplate(const Item& prototype) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    template <class B> static void Describe(B& c) {
        c.template Base<ItemDataController>().Field("IdHairComb", &CombController::IdHairComb);
    }
};
