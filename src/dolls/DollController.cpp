#include "dolls/DollController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/scene/World.h"
#include "room/GamesManager.h"
#include "room/ItemData.h"

namespace {
GamesManager* Manager() { return GamesManager::Exists() ? GamesManager::Instance() : nullptr; }
}  // namespace

DollController::DollController() { Type = Configs::ITEM_DATA_TYPE::DOLL; }

// A copy keeps the look and the authored anchors; held items and the dress model stay with
// the original.
DollController::DollController(const DollController& o)
    : engine::ComponentT<DollController, Item>(o),
      IdEyes(o.IdEyes),
      IsOnTrain(o.IsOnTrain),
      IsBlock(o.IsBlock),
      SetClothes(o.SetClothes),
      _idDoll(o._idDoll),
      _idDress(o._idDress),
      _idHair(o._idHair),
      _idHairColor(o._idHairColor),
      _idHat(o._idHat),
      _idAccHand(o._idAccHand),
      _idLip(o._idLip),
      _idEmotion(o._idEmotion),
      _typeEmotion(o._typeEmotion),
      _typeAnim(o._typeAnim),
      _isHoldedRightHand(o._isHoldedRightHand),
      _isHoldedLeftHand(o._isHoldedLeftHand),
      _isStage(o._isStage),
      _isDressUp(o._isDressUp),
      _leftHand(o._leftHand),
      _rightHand(o._rightHand),
      _leg(o._leg) {}

void DollController::SetIndexLayer(int index) {
    if (_typeEmotion == Configs::TYPE_EMOTION::SLEEP) index = 2;
    IndexLayer = index;
    WriteSortingOrder();
    if (Item* left = _itemHoldingLeft.Get()) left->SetIndexLayer(index + 1);
    if (Item* right = _itemHoldingRight.Get()) right->SetIndexLayer(index + 1);
}

void DollController::TakeLayerAsChild(int parentLayer) { SetIndexLayer(parentLayer); }

void DollController::CopyKindFromTemplate(const Item& prototype) {
    const auto* source = dynamic_cast<const DollController*>(&prototype);
    SetDataDoll(source ? *source : *this);
}

void DollController::ReadKindRecord(const ItemData& record) { SetDataDoll(record); }

void DollController::JoinManagerLists(GamesManager& manager) { manager.ListDolls.emplace_back(this); }

void DollController::UpdateDressDoll(int index) {
    GamesManager* gm = Manager();
    if (!gm || index < 35 || index >= 100 || gm->IsDressUp) return;
    const engine::TemplateRef* skeleton = gm->SetSpineForDoll(index);
    if (!skeleton) return;
    if (auto blueprint = skeleton->Get()) CreateDress(*blueprint, index);
}

void DollController::DumpKind(nlohmann::ordered_json& j) const {
    j["id"] = Id();
    j["idDoll"] = _idDoll;
    j["dress"] = _idDress;
    j["hair"] = _idHair;
    j["hairColor"] = _idHairColor;
    j["hat"] = _idHat;
    j["eyes"] = IdEyes;
    j["lip"] = _idLip;
    j["accHand"] = _idAccHand;
    j["emotion"] = _idEmotion;
    j["typeEmotion"] = static_cast<int>(_typeEmotion);
    j["typeAnim"] = static_cast<int>(_typeAnim);
    j["holdRight"] = _isHoldedRightHand;
    j["holdLeft"] = _isHoldedLeftHand;
    j["isDressUp"] = _isDressUp;
    j["isStage"] = _isStage;
    j["isOnTrain"] = IsOnTrain;
}

void DollController::SetTypeEmotion() {
    switch (_idEmotion) {
        case 0: case 1: case 2: case 3: case 5: case 6:
            _typeEmotion = static_cast<Configs::TYPE_EMOTION>(_idEmotion);
            break;
        default:
            break;
    }
}

void DollController::ChangeIdEmotion(int id) {
    _idEmotion = id;
    _typeEmotion = static_cast<Configs::TYPE_EMOTION>(id);
}

void DollController::SetDataDoll(const DollController& doll) {
    _typeEmotion = doll._typeEmotion;
    IdEyes = doll.IdEyes;
    _idLip = doll._idLip;
    _idHair = doll._idHair;
    _idEmotion = doll._idEmotion;
    _idDress = doll._idDress;
    _idHat = doll._idHat;
    _idAccHand = doll._idAccHand;
    _idDoll = doll._idDoll;
    _isDressUp = doll._isDressUp;
    // A template prototype has no node: the copy already stands as its template does.
    if (doll.NodePtr() && NodePtr()) GetNode().SetLocalRotation(doll.GetNode().LocalRotation());
    _idHairColor = doll._idHairColor;
    _isStage = doll._isStage;
    _typeAnim = doll._typeAnim;
    IsOnTrain = doll.IsOnTrain;
    UpdateDressDoll(_idDress);
}

void DollController::SetDataDoll(const ItemData& item) {
    _typeEmotion = item.Type_Emotion;
    IdEyes = item.IdEyes;
    _idAccHand = item.IdAccHand;
    _idHat = item.IdHat;
    _idDoll = item.IdDoll;
    _idEmotion = item.IdEmotion;
    _idDress = item.IdDress;
    _idLip = item.IdLipTick;
    _idHair = item.IdDying;
    _isDressUp = item.IsDressUp;
    _idHairColor = item.IdHairColor;
    _isHoldedLeftHand = item.IsHoldedLeft;
    _isHoldedRightHand = item.IsHoldedRight;
    _isStage = item.IsStage;
    _typeAnim = item.Type_Anim;
    IsOnTrain = item.IsOnTrain;
    if (item.Rotation.size() >= 3) GetNode().SetLocalRotation(item.Rotation[2]);
    GamesManager* gm = Manager();
    UpdateDressDoll(_idDress);
    SetTypeEmotion();
    if (_idAccHand != 0) _isHoldedRightHand = true;
    if (_typeEmotion == Configs::TYPE_EMOTION::SLEEP) SetIndexLayer(2);
    else SetIndexLayer(IndexLayer);
    if (_isStage && gm) gm->IsOnStage = true;
    RestoreHandState();
}

// The hand state after loading, from the busy flags (the matching poses come with the
// doll's animations).
void DollController::RestoreHandState() {
    if (_typeEmotion == Configs::TYPE_EMOTION::SLEEP) return;
    if (_typeEmotion == Configs::TYPE_EMOTION::SIT) {
        // Sitting down rewrites the busy flags to match the hand state.
        _isHoldedRightHand = _typeAnim == Configs::TYPE_ANIM_DOLL::RIGHT_HAND || _typeAnim == Configs::TYPE_ANIM_DOLL::ALL_HAND;
        _isHoldedLeftHand = _typeAnim == Configs::TYPE_ANIM_DOLL::LEFT_HAND || _typeAnim == Configs::TYPE_ANIM_DOLL::ALL_HAND;
    }
    if (_isHoldedRightHand && _isHoldedLeftHand) {
        _typeAnim = Configs::TYPE_ANIM_DOLL::ALL_HAND;
    } else if (_isHoldedRightHand) {
        _typeAnim = Configs::TYPE_ANIM_DOLL::RIGHT_HAND;
        _isHoldedLeftHand = false;
    } else if (_isHoldedLeftHand) {
        _typeAnim = Configs::TYPE_ANIM_DOLL::LEFT_HAND;
    } else {
        _typeAnim = Configs::TYPE_ANIM_DOLL::NONE;
        _isHoldedLeftHand = false;
    }
}

void DollController::HoldingItemWhenSpawn(Item& item, bool rightHand) {
    engine::Node* anchor = rightHand ? _rightHand.Get() : _leftHand.Get();
    if (!anchor) anchor = NodePtr();
    if (!anchor || !item.NodePtr() || anchor->IsDescendantOf(item.NodePtr())) return;
    item.GetNode().SetParent(anchor, true);
    item.Parent = anchor;
    if (rightHand) {
        _itemHoldingRight = &item;
        _isHoldedRightHand = true;
    } else {
        _itemHoldingLeft = &item;
        _isHoldedLeftHand = true;
    }
    item.IndexLayer = IndexLayer + 1;
    item.SetIndexLayer(IndexLayer + 1);
    item.GetNode().SetLocalPosition({0, 0, -1.2f});
}

void DollController::SetNoneHand(bool isRight) {
    if (isRight) {
        _isHoldedRightHand = false;
        _itemHoldingRight = nullptr;
    } else {
        _isHoldedLeftHand = false;
        _itemHoldingLeft = nullptr;
    }
}

void DollController::CreateDress(const engine::Template& skeleton, int idDress) {
    if (idDress < 35 || !NodePtr()) return;
    engine::Node* copy = engine::Instantiate(skeleton, NodePtr());
    if (!copy) return;
    if (engine::Node* old = _skeletonDress.Get(); old && old != copy) engine::World::Get().DestroyImmediate(old);
    _skeletonDress = copy;
    copy->SetLocalPosition({0, 0, -2});
    copy->SetLocalScale({1.02f, 1.02f, 1.02f});
    if (idDress > 44) copy->SetLocalScale({1, 0.978f, 1});
    if (idDress == 35) copy->SetLocalPosition({-0.03f, 0, -2});
    _idDress = idDress;
}

float DollController::SavedRotationZ() const {
    float z = std::fmod(GetNode().LocalRotation(), 360.0f);
    if (z < 0) z += 360.0f;
    return z - 360.0f;
}

void DollController::WriteKindRecord(ItemData& r) const {
    r.Type_Emotion = _typeEmotion;
    r.IdEyes = IdEyes;
    r.IdAccHand = _idAccHand;
    r.IdHat = _idHat;
    r.IdLipTick = _idLip;
    r.IdDying = _idHair;
    r.IdEmotion = _idEmotion;
    r.IdDress = _idDress;
    r.IdDoll = _idDoll;
    r.IsDressUp = _isDressUp;
    r.IdHairColor = _idHairColor;
    r.IsHoldedRight = _isHoldedRightHand;
    r.IsHoldedLeft = _isHoldedLeftHand;
    r.IsStage = _isStage;
    r.Type_Anim = _typeAnim;
    r.IsOnTrain = IsOnTrain;
    r.Rotation = {0, 0, SavedRotationZ()};
}
