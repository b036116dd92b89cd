#pragma once
#include "core/Configs.h"
#include "room/Item.h"

namespace engine {
class Template;
}
struct ItemData;

// A doll in a room: an Item whose record carries its identity and looks. This part holds
// the doll's saved state (ids of dress, hair, hat, eyes, lips, hair colour, hand accessory,
// emotion, hand state, stage and train flags, rotation), its drawing order with held items,
// restoring from a room template or record, taking an item into a hand while a room
// loads, and putting on a painted dress model. How the doll looks (skin composition,
// animations, face, bubble, sparkles) and how it is placed and reacts are the dolls work
// still to come; the fields those need are here.
class DollController : public engine::ComponentT<DollController, Item> {
public:
    DollController();
    DollController(const DollController& other);

    int IdDoll() const { return _idDoll; }
    int IdDress() const { return _idDress; }
    int IdHair() const { return _idHair; }
    int IdHairColor() const { return _idHairColor; }
    int IdHat() const { return _idHat; }
    int IdAccHand() const { return _idAccHand; }
    int IdEyes = 0;
    int IdLip() const { return _idLip; }
    int IdEmotion() const { return _idEmotion; }
    Configs::TYPE_EMOTION TypeEmotion() const { return _typeEmotion; }
    Configs::TYPE_ANIM_DOLL TypeAnim() const { return _typeAnim; }
    void SetTypeAnim(Configs::TYPE_ANIM_DOLL v) { _typeAnim = v; }
    bool IsHoldedRightHand() const { return _isHoldedRightHand; }
    bool IsHoldedLeftHand() const { return _isHoldedLeftHand; }
    bool IsStage() const { return _isStage; }
    bool IsOnTrain = false;
    bool IsDressUp() const { return _isDressUp; }
    bool IsBlock = false;
    int SetClothes = 0;
    Item* ItemHoldingRight() const { return _itemHoldingRight.Get(); }
    Item* ItemHoldingLeft() const { return _itemHoldingLeft.Get(); }
    engine::Node* SkeletonDress() const { return _skeletonDress.Get(); }

    // Drawing order: a sleeping doll always lies at 2; held items are drawn one above.
    void SetIndexLayer(int index) override;
    // On a seat or ride the doll is drawn on its parent's own layer.
    void TakeLayerAsChild(int parentLayer) override;

    // The room's per-kind hooks: the doll's state from its template or record, into its
    // record, into the manager's dolls list, and into the automation dump.
    void CopyKindFromTemplate(const Item& prototype) override;
    void ReadKindRecord(const ItemData& record) override;
    void WriteKindRecord(ItemData& record) const override;
    void JoinManagerLists(GamesManager& manager) override;
    void DumpKind(nlohmann::ordered_json& out) const override;

    // Copies the state of another doll (a room template's prototype or a live doll).
    void SetDataDoll(const DollController& doll);
    // Restores from a saved record.
    void SetDataDoll(const ItemData& item);
    // TypeEmotion follows IdEmotion for 0, 1, 2, 3, 5 and 6.
    void SetTypeEmotion();
    void ChangeIdEmotion(int id);
    // While a room loads: the item goes into the hand anchor, which becomes busy.
    void HoldingItemWhenSpawn(Item& item, bool rightHand);
    void SetNoneHand(bool isRight);
    // A painted dress (id 35..): a copy of the dress template over the body.
    void CreateDress(const engine::Template& skeleton, int idDress);
    // Puts on a painted dress (35..99) from the games manager's painted-dress skeletons,
    // unless a dress-up is in progress.
    void UpdateDressDoll(int index);
    // The rotation saved: screen-plane angle in [0, 360) minus 360.
    float SavedRotationZ() const;

    template <class B> static void Describe(B& c) {
        c.template Base<Item>()
            .Field("_idDoll", &DollController::_idDoll)
            .Field("_idDress", &DollController::_idDress)
            .Field("_idHair", &DollController::_idHair)
            .Field("_idHairColor", &DollController::_idHairColor)
            .Field("_idHat", &DollController::_idHat)
            .Field("_idAccHand", &DollController::_idAccHand)
            .Field("IdEyes", &DollController::IdEyes)
            .Field("_idLip", &DollController::_idLip)
            .Field("_idEmotion", &DollController::_idEmotion)
            .Field("_typeEmotion", &DollController::_typeEmotion)
            .Field("_typeAnim", &DollController::_typeAnim)
            .Field("_isHoldedRightHand", &DollController::_isHoldedRightHand)
            .Field("_isHoldedLeftHand", &DollController::_isHoldedLeftHand)
            .Field("_isStage", &DollController::_isStage)
            .Field("IsOnTrain", &DollController::IsOnTrain)
            .Field("_isDressUp", &DollController::_isDressUp)
            .Field("SetClothes", &DollController::SetClothes)
            .Field("_leftHand", &DollController::_leftHand)
            .Field("_rightHand", &DollController::_rightHand)
            .Field("_leg", &DollController::_leg);
    }

private:
    void RestoreHandState();

    int _idDoll = 0;
    int _idDress = 0;
    int _idHair = 0;
    int _idHairColor = 0;
    int _idHat = 0;
    int _idAccHand = 0;
    int _idLip = 1;
    int _idEmotion = -1;
    Configs::TYPE_EMOTION _typeEmotion = Configs::TYPE_EMOTION::DEFAULT;
    Configs::TYPE_ANIM_DOLL _typeAnim = Configs::TYPE_ANIM_DOLL::NONE;
    bool _isHoldedRightHand = false;
    bool _isHoldedLeftHand = false;
    bool _isStage = false;
    bool _isDressUp = false;
    engine::Ref<engine::Node> _leftHand;
    engine::Ref<engine::Node> _rightHand;
    engine::Ref<engine::Node> _leg;
    engine::Ref<Item> _itemHoldingRight;
    engine::Ref<Item> _itemHoldingLeft;
    engine::Ref<engine::Node> _skeletonDress;
};
