/*
 * Turns the ids, the face name and the colour letter into sub-skin names, looks each name up in
 * the model's data and merges the ones found. A setter changes its field and calls Rebuild, which
 * fills characterSkin first and then uses it as the ground of _combined, the skin set on the
 * model. That order matters, because the first step may also change the colour letter that the
 * second puts into its names. Equip runs the second step by itself. Faces go through SetFace, and
 * the eating mouth is taken back by a delayed call.
 */
#include "dolls/CombineSpine.h"

#include <algorithm>

#include "dolls/DollController.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SkeletonData.h"
#include "sdk/PL_Data.h"
#include "engine/time/DelayedCalls.h"

namespace {
// Clamps on reading only: a field that holds -3 keeps that value, but is treated as 0 wherever a
// part is chosen or named.
int AtLeastZero(int id) { return std::max(id, 0); }
}  // namespace

// A copy keeps what the template gives and the current choice; the model and doll
// references are remapped by the copy of the template.
CombineSpine::CombineSpine(const CombineSpine& o)
    : engine::ComponentT<CombineSpine>(o),
      Female(o.Female), Female1(o.Female1), Male(o.Male), Clothes_Default(o.Clothes_Default), Type(o.Type),
      IdClothesDefault(o.IdClothesDefault), IdHairDefault(o.IdHairDefault), IdClothes(o.IdClothes),
      IdHair(o.IdHair), IdHat(o.IdHat), IdAccHand(o.IdAccHand), IdEyes(o.IdEyes), IdHairColor(o.IdHairColor),
      IdLipWow(o.IdLipWow), IdLipCry(o.IdLipCry), Emotion(o.Emotion), temp(o.temp), _doll(o._doll),
      _skeleton(o._skeleton), _isEmotion(o._isEmotion), isLove(o.isLove) {}

// The fallback searches this node at each call and stores nothing. The result can still be null,
// so AddPart and UpdateCombinedSkin test it.
engine::SkeletonAnimation* CombineSpine::Model() const {
    if (auto* s = _skeleton.Get()) return s;
    return GetComponent<engine::SkeletonAnimation>();
}

// A reference that is already set stays. Only an unset one is looked up, and later calls to Model
// then need no component search.
void CombineSpine::Awake() {
    if (!_skeleton) _skeleton = GetComponent<engine::SkeletonAnimation>();
}

// The hair colour comes with the first frame: it sets only the colour letter, so a doll
// restored crying, seated or dyed keeps the face it was given while the room loaded.
void CombineSpine::Start() {
    // The doll's colour wins over the field here: a doll with colour 2 makes temp "c" and
    // IdHairColor 2, whatever they held. A colour outside 0..3 leaves both as they are.
    const int colour = _doll ? _doll->IdHairColor() : IdHairColor;
    if (colour >= 0 && colour <= 3) {
        temp = std::string(1, static_cast<char>('a' + colour));
        IdHairColor = colour;
    }
    // Outside the range check on purpose: a doll with no colour, such as -1, still needs its skin
    // composed and set on the model.
    Rebuild();
}

// ---------------------------------------------------------------- names

std::string CombineSpine::NumberText(int id) {
    id = AtLeastZero(id);
    // 7 gives "07", 38 gives "38", 120 gives "120" and -4 gives "00".
    return id < 10 ? "0" + std::to_string(id) : std::to_string(id);
}

// A hair that gains a "d" variant needs its id here too, or UpdateCharacterSkin turns the letter
// into "a" before the name is built.
bool CombineSpine::HasColourD(int idHair) {
    return idHair == 38 || idHair == 59 || idHair == 63 || idHair == 79 || idHair == 80;
}

std::string CombineSpine::BodyBaseName() const {
    if (Type != Configs::TYPE_DOLL::FEMALE) return Male;
    // The flag is asked for at each call, so a change of it shows at the next rebuild though no
    // field of this class has changed.
    return PellimarSDK::PL_Data::GetBoolData(NEW_MODEL_KEY) ? Female1 : Female;
}

std::string CombineSpine::DefaultClothesName() const { return Clothes_Default + "_" + NumberText(IdClothesDefault); }
// IdHairDefault 2 with temp "b" gives "Hair/Hair00/HairDefault_02b".
std::string CombineSpine::DefaultHairName() const { return Hair_Default + "_" + NumberText(IdHairDefault) + temp; }
// The love face takes its mouth from the wow set: IdLipWow 2 gives "Facial
// Expressions/Wow/Wow_02".
std::string CombineSpine::LoveMouthName() const { return Wow + "_" + NumberText(IdLipWow); }
// The number is used twice, for the folder and for the skin: id 7 with temp "c" gives
// "Hair/Hair07/Hair07c".
std::string CombineSpine::HairName(int idHair) const {
    const std::string n = NumberText(idHair);
    return Hair + n + "/Hair" + n + temp;
}
// Eyes and dresses have an underscore before the number, hats and accessories have none: id 3
// gives "Eyes/Eye_03" but "Head/Head03".
std::string CombineSpine::EyesName() const { return Eyes_Default + "_" + NumberText(IdEyes); }
std::string CombineSpine::HatName() const { return Hat + NumberText(IdHat); }
std::string CombineSpine::AccHandName() const { return Hand_R + NumberText(IdAccHand); }
std::string CombineSpine::DressName() const { return Clothes + "_" + NumberText(IdClothes); }

// Names the hair of the visible skin from the doll's own id, while IdHair still decides in
// AddParts between default and catalogue hair. The doll must therefore store a new id before it
// calls the composer.
int CombineSpine::DollHair() const { return _doll ? _doll->IdHair() : IdHair; }

// ---------------------------------------------------------------- rebuild

bool CombineSpine::AddPart(engine::Skin& into, const std::string& name, bool listed) {
    engine::SkeletonAnimation* model = Model();
    const engine::SkeletonData* data = model ? model->Data() : nullptr;
    // No model, no data and no such skin all end the same way: part is null and the target skin
    // stays unchanged.
    const engine::Skin* part = data ? data->FindSkin(name) : nullptr;
    if (!part) return false;
    into.AddSkin(*part);
    // The character skin step passes false, because the list describes the visible skin and is
    // cleared only when that one is composed.
    if (listed) _composed.push_back(name);
    return true;
}

// The call order is both the merge order and the order of ComposedSkinNames. With IdHair 0,
// IdClothes 40 and IdEyes 3 on a plain face it adds the face, the default hair twice (listed once)
// and the eyes; 40 is neither the default nor a catalogue dress, so no clothes part is added.
void CombineSpine::AddParts(engine::Skin& into, int hairForName, bool listed) {
    const int hair = AtLeastZero(IdHair);
    const int clothes = AtLeastZero(IdClothes);
    AddPart(into, Emotion, listed);
    if (clothes == 0) AddPart(into, DefaultClothesName(), listed);
    if (hair == 0) AddPart(into, DefaultHairName(), listed);
    if (isLove) AddPart(into, LoveMouthName(), listed);
    if (hair != 0) AddPart(into, HairName(hairForName), listed);
    else AddPart(into, DefaultHairName(), false);  // again, as the first step does; nothing new to list
    // Faces with _isEmotion set bring their own eyes, and a second pair would be merged into a
    // wink or a sleeping face.
    if (AtLeastZero(IdEyes) != 0 && !_isEmotion) AddPart(into, EyesName(), listed);
    if (AtLeastZero(IdHat) != 0) AddPart(into, HatName(), listed);
    if (AtLeastZero(IdAccHand) != 0) AddPart(into, AccHandName(), listed);
    if (IsCatalogueDress(clothes)) AddPart(into, DressName(), listed);
}

void CombineSpine::UpdateCharacterSkin() {
    // Starts from a new skin, since merging can only add: a part taken off would otherwise stay in
    // it.
    characterSkin = engine::Skin(BASE_SKIN);
    AddPart(characterSkin, BodyBaseName(), false);
    // Only five hair styles come in the fourth colour; the others fall back to the first.
    if (AtLeastZero(IdHair) != 0 && temp == "d" && !HasColourD(IdHair)) temp = "a";
    // The letter is settled before this call: hair 12 with "d" has just gone to "a", and the
    // visible skin will use the same letter. IdHairColor is left alone.
    AddParts(characterSkin, AtLeastZero(IdHair), false);
}

void CombineSpine::UpdateCombinedSkin() {
    // The list and the skin are emptied together, so that the names match what this rebuild puts
    // in.
    _composed.clear();
    _combined = engine::Skin(COMBINED_SKIN);
    // Takes characterSkin as it stands. Rebuild has just refreshed it, while Equip relies on the
    // last rebuild.
    _combined.AddSkin(characterSkin);
    // A female body base goes onto the character skin, where it already is.
    if (Type == Configs::TYPE_DOLL::FEMALE) AddPart(characterSkin, BodyBaseName(), true);
    else AddPart(_combined, BodyBaseName(), true);
    AddParts(_combined, AtLeastZero(DollHair()), true);
    if (engine::SkeletonAnimation* model = Model()) {
        model->SetSkin(&_combined);
        // The slots are reset after the new skin is in place, so that they take their attachments
        // from it and not from the one before.
        model->SetSlotsToSetupPose();
    }
}

void CombineSpine::Rebuild() {
    UpdateCharacterSkin();
    UpdateCombinedSkin();
}

void CombineSpine::Equip(const std::string&, Configs::WEARABLE_SLOT) { UpdateCombinedSkin(); }

// ---------------------------------------------------------------- faces

void CombineSpine::SetFace(std::string name, bool isEmotion, bool keepLove, bool love) {
    Emotion = std::move(name);
    _isEmotion = isEmotion;
    // keepLove wins over love. The wow face uses it, so a lipstick change on a doll in love does
    // not end the love state.
    if (!keepLove) isLove = love;
    Rebuild();
}

void CombineSpine::ChangeEmotionDefault(int idLip) { SetFace(Lip_Default + "_" + NumberText(idLip), false, false, false); }

void CombineSpine::SetLipNone() {
    SetFace(Lip_Default + "_None", false, false, false);
    // With no DelayedCalls running, the empty mouth stays until another face is set.
    if (auto* calls = engine::DelayedCalls::Current()) {
        // A second bite cancels the pending return first, so the mouth comes back a full delay
        // after the last bite and not in the middle of it.
        calls->Cancel(_lipReturnCall);
        _lipReturnCall = calls->Invoke(this, LIP_RETURN_SECONDS, [this] { SetLipDefault(); });
    }
}

void CombineSpine::SetLipDefault() {
    _lipReturnCall = 0;
    // Only the eating mouth goes back: a face shown since (the doll fell asleep in bed, a
    // new emotion) stays, or a doll laid down right after a bite woke up with open eyes.
    if (Emotion != Lip_Default + "_None") return;
    // The lip id is read now, not when the bite began. A composer without a doll uses lip 0.
    ChangeEmotionDefault(_doll ? _doll->IdLip() : 0);
}

void CombineSpine::ChangeEmotionWow(int id) { SetFace(Wow + "_" + NumberText(id), false, true, false); }
void CombineSpine::ChangeEmotionWink(int id) {
    SetFace("Facial Expressions/Wink/Wink_" + NumberText(id), true, false, false);
}
// Both flags are set: the eyes skin is left out, and AddParts merges the mouth from LoveMouthName
// after the face.
void CombineSpine::ChangeEmotionLove() { SetFace("Facial Expressions/Love/Love", true, false, true); }
void CombineSpine::ChangeEmotionSleep() { SetFace("Facial Expressions/Sleep/Sleep", true, false, false); }
// _isEmotion stays false, so a crying doll still gets its eyes skin, unlike one that winks, loves
// or sleeps.
void CombineSpine::ChangeEmotionCry(int id) {
    IdLipCry = id;
    SetFace(Cry + "_" + NumberText(id), false, false, false);
}

void CombineSpine::ChangeColorLip(int id) {
    using E = Configs::TYPE_EMOTION;
    // A composer without a doll counts as DEFAULT and takes the new lips on the default face.
    const E type = _doll ? _doll->TypeEmotion() : E::DEFAULT;
    switch (type) {
        case E::WOW:
        case E::LOVE:
            ChangeEmotionWow(id);
            break;
        case E::WINK:
            break;
        // SIT and SLEEP land here too and get the default face, so a caller that must not wake a
        // sleeping doll checks first, as DollController::UpdateLip does.
        default:
            ChangeEmotionDefault(id);
            break;
    }
}

// ---------------------------------------------------------------- parts

void CombineSpine::OnClickSkinClothes(int id) {
    // Clothes start their effect here; for hair, hat and accessory the setters in DollController
    // do it.
    if (_doll) _doll->ShowBlinkEffect(1);
    IdClothes = id;
    Rebuild();
}
void CombineSpine::OnClickSkinIdHair(int id) {
    IdHair = id;
    Rebuild();
}
void CombineSpine::OnClickSkinIdHat(int id) {
    IdHat = id;
    Rebuild();
}
void CombineSpine::OnClickKinIdAccHand(int id) {
    IdAccHand = id;
    Rebuild();
}
void CombineSpine::OnClickSkinIdEyes(int id) {
    IdEyes = id;
    Rebuild();
}
void CombineSpine::OnClickSkinIdLipWow(int id) {
    // Clearing the flag lets the eyes skin back in. Emotion keeps its name, and the new id reaches
    // the skin through LoveMouthName while isLove is set.
    _isEmotion = false;
    IdLipWow = id;
    Rebuild();
}
void CombineSpine::OnClickSkinIdLipCry(int id) {
    _isEmotion = true;
    IdLipCry = id;
    Rebuild();
}

// ---------------------------------------------------------------- hair colour

void CombineSpine::UpdateHairColor(int idHair) {
    if (idHair == -1) return;  // "no colour" never reaches the hair
    if (idHair >= 0 && idHair <= 3) {
        // This may rebuild once with the old letter; the rebuild at the end shows the new one. A
        // sleeping doll keeps its face, as ChangeEmoj returns early for it.
        if (idHair >= 1 && _doll) _doll->ChangeEmoj(0);
        temp = std::string(1, static_cast<char>('a' + idHair));
    }
    // Stored even when out of range: 7 is remembered here while temp keeps its letter.
    IdHairColor = idHair;
    Rebuild();
}

void CombineSpine::UpdateHairColorDefault(int idHair) {
    if (idHair >= 0 && idHair <= 2) temp = std::string(1, static_cast<char>('a' + idHair));
    IdHairColor = idHair;
    Rebuild();
}
