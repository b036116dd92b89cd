#pragma once
#include <string>
#include <vector>

#include "core/Configs.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SkeletonSkin.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

class DollController;

// The doll's skin composer, on the body model's node: keeps the chosen part of each kind
// (body base, face, clothes, hair in a colour variant, eyes, hat, right-hand accessory) and
// rebuilds the model's skin from named sub-skins whenever one changes. Painted dresses
// (ids 35..99) are a second model laid over the body and leave the clothes slot alone.
//
// Names, with n = the id as at least two digits and L = the hair colour letter `temp`:
//   body base    Male (MALE, FEMALE1) / Female1 ("new_model" on) / Female
//   face         Emotion ("Facial Expressions/Lips/Lips_01", ".../Wink/Wink_01", ...)
//   clothes      Clothes Default/Clothes_n (default), Clothes/Set_n (catalogue)
//   hair         Hair/Hair00/HairDefault_nL (default), Hair/Hair<n>/Hair<n>L
//   eyes         Eyes/Eye_n    hat Head/Head<n>    accessory Hand-R/Hand-R<n>
// Only hairs 38, 59, 63, 79 and 80 have the "d" colour; others fall back to "a".
//
// A sub-skin missing from the model is skipped (logged once by the model) and the rebuild
// goes on with the next part. Ids below 0 (an older or damaged save) count as 0.
class CombineSpine : public engine::ComponentT<CombineSpine> {
public:
    static constexpr float LIP_RETURN_SECONDS = 0.9f;
    static constexpr const char* NEW_MODEL_KEY = "new_model";
    static constexpr const char* BASE_SKIN = "character-base";
    static constexpr const char* COMBINED_SKIN = "character-combined";

    // From the template.
    std::string Female = "Female";
    std::string Female1 = "Female1";
    std::string Male = "Male";
    std::string Clothes_Default = "Clothes Default/Clothes";
    Configs::TYPE_DOLL Type = Configs::TYPE_DOLL::FEMALE;
    int IdClothesDefault = 0;
    int IdHairDefault = 0;
    int IdClothes = 0;
    int IdHair = 0;
    int IdHat = 0;
    int IdAccHand = 0;
    int IdEyes = 0;
    int IdHairColor = 0;
    int IdLipWow = 0;
    int IdLipCry = 0;

    // Fixed name parts (not taken from the template).
    std::string Clothes = "Clothes/Set";
    std::string Hair = "Hair/Hair";
    std::string Hair_Default = "Hair/Hair00/HairDefault";
    std::string Eyes_Default = "Eyes/Eye";
    std::string Hat = "Head/Head";
    std::string Hand_R = "Hand-R/Hand-R";
    std::string Lip_Default = "Facial Expressions/Lips/Lips";
    std::string Wow = "Facial Expressions/Wow/Wow";
    std::string Cry = "Facial Expressions/Cry/Cry";
    // The face skin shown now, and the hair colour letter ("a" to "d").
    std::string Emotion = "Facial Expressions/Cry/Cry_00";
    std::string temp = "a";

    CombineSpine() = default;
    CombineSpine(const CombineSpine& other);

    DollController* Doll() const { return _doll.Get(); }
    void SetDoll(DollController* doll) { _doll = doll; }
    engine::SkeletonAnimation* Model() const;
    bool IsEmotion() const { return _isEmotion; }
    bool IsLove() const { return isLove; }
    const engine::Skin& CharacterSkin() const { return characterSkin; }
    // The sub-skins that made the visible skin at the last rebuild, in the order added
    // (the ones the model has; missing ones are left out).
    const std::vector<std::string>& ComposedSkinNames() const { return _composed; }

    // --- faces (each rebuilds) ---
    void ChangeEmotionDefault(int idLip);
    // The "none" mouth (eating); the default face with the doll's lip id returns 0.9 s later.
    void SetLipNone();
    void SetLipDefault();
    void ChangeEmotionWow(int id);
    void ChangeEmotionWink(int id);
    void ChangeEmotionLove();
    void ChangeEmotionSleep();
    void ChangeEmotionCry(int id);
    // Lipstick: the face that shows lips takes the new lip id (a wink shows none).
    void ChangeColorLip(int id);

    // --- parts (each rebuilds) ---
    void OnClickSkinClothes(int id);
    void OnClickSkinIdHair(int id);
    void OnClickSkinIdHat(int id);
    void OnClickKinIdAccHand(int id);
    void OnClickSkinIdEyes(int id);
    void OnClickSkinIdLipWow(int id);
    void OnClickSkinIdLipCry(int id);

    // --- hair colour ---
    // 0..3 -> "a".."d"; 1..3 first put the doll's default face on. -1 is ignored.
    void UpdateHairColor(int idHair);
    // 0..2 -> "a".."c", no face change.
    void UpdateHairColorDefault(int idHair);
    // Only rebuilds what is shown (the arguments are not used).
    void Equip(const std::string& itemSkin, Configs::WEARABLE_SLOT itemType);

    // Both rebuild steps: the character skin, then the visible skin set on the model.
    void Rebuild();
    void UpdateCharacterSkin();
    void UpdateCombinedSkin();

    // The name of each part for the current ids (public for tests and the authoring tool).
    static std::string NumberText(int id);
    std::string BodyBaseName() const;
    std::string DefaultClothesName() const;
    std::string DefaultHairName() const;
    std::string LoveMouthName() const;
    std::string HairName(int idHair) const;
    std::string EyesName() const;
    std::string HatName() const;
    std::string AccHandName() const;
    std::string DressName() const;
    static bool HasColourD(int idHair);
    static bool IsCatalogueDress(int idDress) { return idDress != 0 && (idDress < 35 || idDress >= 100); }

    void Awake() override;
    void Start() override;

    template <class B> static void Describe(B& c) {
        c.Field("Female", &CombineSpine::Female)
            .Field("Female1", &CombineSpine::Female1)
            .Field("Male", &CombineSpine::Male)
            .Field("Clothes_Default", &CombineSpine::Clothes_Default)
            .Field("Type", &CombineSpine::Type)
            .Field("IdClothesDefault", &CombineSpine::IdClothesDefault)
            .Field("IdHairDefault", &CombineSpine::IdHairDefault)
            .Field("IdClothes", &CombineSpine::IdClothes)
            .Field("IdHair", &CombineSpine::IdHair)
            .Field("IdHat", &CombineSpine::IdHat)
            .Field("IdAccHand", &CombineSpine::IdAccHand)
            .Field("IdEyes", &CombineSpine::IdEyes)
            .Field("IdHairColor", &CombineSpine::IdHairColor)
            .Field("IdLipWow", &CombineSpine::IdLipWow)
            .Field("IdLipCry", &CombineSpine::IdLipCry)
            .Field("_doll", &CombineSpine::_doll)
            .Field("_skeleton", &CombineSpine::_skeleton);
    }

private:
    // Adds a named sub-skin when the model has it; false (and nothing added) when it does not.
    bool AddPart(engine::Skin& into, const std::string& name, bool listed);
    // Parts 2 to 10 of a rebuild (all but the body base), hair named from `hairForName`.
    void AddParts(engine::Skin& into, int hairForName, bool listed);
    void SetFace(std::string name, bool isEmotion, bool keepLove, bool love);
    int DollHair() const;

    engine::Ref<DollController> _doll;
    engine::Ref<engine::SkeletonAnimation> _skeleton;  // the body model; its own node's when unset
    engine::Skin characterSkin{BASE_SKIN};
    engine::Skin _combined{COMBINED_SKIN};
    std::vector<std::string> _composed;
    // The face carries its own eyes (no eyes skin), and the love face is shown.
    bool _isEmotion = false;
    bool isLove = false;
    int _lipReturnCall = 0;
};
