/*
 * Dresses the cat in a skin named by a girl or boy prefix plus a colour number, and carries that
 * number to and from the room record as IdDying. ApplySkin does the change for both ApplyLook and
 * UpdateHairColor.
 */
#include "props/CatController.h"

#include "room/ItemData.h"
#include "props/PropController.h"

std::string CatController::SkinName() const { return _nameSkin + std::to_string(_idColor); }

void CatController::ApplyLook() {
    _nameSkin = _isGirlCat ? GIRL_SKIN : BOY_SKIN;
    ApplySkin(_idColor);
}

bool CatController::ApplySkin(int idColor) {
    engine::SkeletonAnimation* mesh = Mesh();
    if (!mesh) return false;
    // The prefix is still empty before ApplyLook has run, so it is then taken from _isGirlCat.
    const std::string name = (_nameSkin.empty() ? std::string(_isGirlCat ? GIRL_SKIN : BOY_SKIN) : _nameSkin) +
                             std::to_string(idColor);
    if (!mesh->FindSkin(name)) return false;
    mesh->SetSkin(name);
    // Slots can keep the old skin's attachments until they are reset.
    mesh->SetSlotsToSetupPose();
    return true;
}

void CatController::UpdateHairColor(int idHairDrying) {
    FindMesh();
    // A colour without a matching skin is not kept, so it is not saved either.
    if (ApplySkin(idHairDrying)) _idColor = idHairDrying;
}

void CatController::OnLift() {
    PropController::PlaySound(_isGirlCat ? Configs::SOUND_TYPE::CAT_2 : Configs::SOUND_TYPE::CAT_1);
}

void CatController::ReadKindRecord(const ItemData& record) {
    PetController::ReadKindRecord(record);
    // A negative number leaves the cat's present colour.
    if (record.IdDying >= 0) _idColor = record.IdDying;
}

void CatController::WriteKindRecord(ItemData& record) const {
    PetController::WriteKindRecord(record);
    record.IdDying = _idColor;
}

void CatController::DumpState(nlohmann::ordered_json& out) const {
    PetController::DumpState(out);
    out["girl"] = _isGirlCat;
    out["colour"] = _idColor;
    out["skin"] = SkinName();
}
