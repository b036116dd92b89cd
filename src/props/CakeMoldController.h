#pragma once
#include "props/DoughTool.h"

// A cookie cutter: gives rolled (or already cut) dough its shape `_idCakeMold` (1..3).
class CakeMoldController : public engine::ComponentT<CakeMoldController, DoughTool> {
public:
    void Apply(FlourController& dough) override;
    int IdCakeMold() const { return _idCakeMold; }
    void SetIdCakeMold(int id) { _idCakeMold = id; }
    template <class B> static void Describe(B& c) {
        c.template Base<DoughTool>().Field("_idCakeMold", &CakeMoldController::_idCakeMold);
    }

private:
    int _idCakeMold = 1;
};
