#pragma once
#include <string>

#include "props/PetController.h"

// One of the two cats. Its fur is the skin "Cat_female/skin" or "Cat_male/skin" followed by
// the colour number; a hair dye touching it (tag "Cat") gives it that dye's colour. It mews
// when picked up and sleeps on beds and chairs. Its colour is kept with the room (the
// record's IdDying; -1 = never dyed, the authored colour stays).
class CatController : public engine::ComponentT<CatController, PetController> {
public:
    static constexpr const char* GIRL_SKIN = "Cat_female/skin";
    static constexpr const char* BOY_SKIN = "Cat_male/skin";

    // The dye's colour: the fur changes when the model has a skin of that colour, else the
    // cat keeps the colour it has.
    void UpdateHairColor(int idHairDrying);
    int IdColor() const { return _idColor; }
    bool IsGirlCat() const { return _isGirlCat; }
    std::string SkinName() const;

    void ReadKindRecord(const ItemData& record) override;
    void WriteKindRecord(ItemData& record) const override;
    void DumpState(nlohmann::ordered_json& out) const override;

    template <class B> static void Describe(B& c) {
        c.template Base<PetController>()
            .Field("_isGirlCat", &CatController::_isGirlCat)
            .Field("_idColor", &CatController::_idColor)
            .Method("UpdateHairColor", &CatController::UpdateHairColor);
    }

protected:
    void OnLift() override;
    bool SleepsOn(const std::string& tag) const override { return tag == "Bed" || tag == "Chair"; }
    void ApplyLook() override;

private:
    bool ApplySkin(int idColor);

    bool _isGirlCat = false;
    int _idColor = 3;
    std::string _nameSkin;  // the skin family, set on the first frame
};
