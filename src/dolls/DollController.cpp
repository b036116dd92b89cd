/*
 * Runs one doll of a room: its look, face, posture, hands and saved state. The ids kept here are
 * what gets saved; the look setters hand them to the CombineSpine, which composes the body skin,
 * while a painted dress is a second model that plays the same poses. _typeEmotion holds the
 * posture as well as the kind of face. The busy flags, the held-item references and _typeAnim
 * describe the hands together and must agree. Loading goes through SetDataDoll, and Start later
 * settles what depends on the parent or on the held items.
 */
#include "dolls/DollController.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/UserData.h"
#include "dolls/CombineSpine.h"
#include "dolls/DollPlacement.h"
#include "dolls/DressUpChoice.h"
#include "dolls/ItemHoldable.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/Routines.h"
#include "engine/time/Waits.h"
#include "engine/tween/Tweens.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "room/ItemData.h"
#include "room/Room.h"
#include "sdk/SDKManager.h"
#include "ui/AudioManager.h"

using E = Configs::TYPE_EMOTION;
using A = Configs::TYPE_ANIM_DOLL;

namespace {

// Gives null when no manager exists, so each use has to test the result.
GamesManager* Manager() { return GamesManager::Exists() ? GamesManager::Instance() : nullptr; }

// Without a camera controller this is false, and ChangeEmoj then shows no effect.
bool OnGameplay() {
    CameraController* cc = CameraController::Exists() ? CameraController::Instance() : nullptr;
    return cc && cc->IsOnGameplay;
}

void PlaySound(Configs::SOUND_TYPE type) {
    if (auto* audio = AudioManager::Instance()) audio->PlaySound(type);
}

// The entry of a painted-dress list for a dress index: past the end the last one, and none
// for an index below 0 or an empty list.
template <class T>
const T* PaintedEntry(const std::vector<T>& list, int index) {
    if (list.empty() || index < 0) return nullptr;
    // With five entries, index 2 gives the third and index 9 the fifth. The result points into the
    // list itself, so it is good only while that list stands unchanged.
    return &list[std::min(index, static_cast<int>(list.size()) - 1)];
}

// Both ends count. Callers take 35 off the id to get the list entry, so dress 37 uses entry 2.
bool IsPaintedDress(int id) { return id >= 35 && id <= 99; }

// Waits for the end of the frame, then the dress model draws with its painted material.
engine::Routine LoadDressMaterial(engine::Ref<engine::Node> dress, engine::MaterialPtr material) {
    // The dress can be destroyed during this wait. That is why it comes in as a Ref, by value, and
    // is looked up only afterwards.
    co_await engine::WaitEndOfFrame();
    engine::Node* node = dress.Get();
    auto* model = node ? node->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
    if (model) model->SetMaterialOverride(std::move(material));
}

}  // namespace

// Type belongs to the Item base, so it is assigned in the body and not in an initialiser list.
DollController::DollController() { Type = Configs::ITEM_DATA_TYPE::DOLL; }

// A copy keeps the look and the authored parts; held items, the dress model, the pose on a
// seat and pending calls stay with the original.
DollController::DollController(const DollController& o)
    : engine::ComponentT<DollController, Item>(o),
      IdEyes(o.IdEyes),
      SetClothes(o.SetClothes),
      IsOnTrain(o.IsOnTrain),
      IsBlock(o.IsBlock),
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
      _leg(o._leg),
      _blinkEff(o._blinkEff),
      _listPos(o._listPos),
      _skeletonModel(o._skeletonModel),
      _canvas(o._canvas),
      _text(o._text),
      _hand(o._hand),
      _chew(o._chew),
      _sleep(o._sleep),
      _combineSpine(o._combineSpine) {}

// ---------------------------------------------------------------- parts

engine::SkeletonAnimation* DollController::SkeletonModel() const {
    // The search below serves until Awake has filled the reference. A doll without a node, such as
    // a template prototype, gives null.
    if (auto* m = _skeletonModel.Get()) return m;
    return NodePtr() ? GetNode().GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
}

// Null whenever no painted dress model exists, which is the usual case for catalogue clothes, so
// the callers test it.
engine::SkeletonAnimation* DollController::SkeletonDressModel() const {
    engine::Node* dress = _skeletonDress.Get();
    return dress ? dress->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
}

CombineSpine* DollController::Combine() const {
    if (auto* c = _combineSpine.Get()) return c;
    return NodePtr() ? GetNode().GetComponentInChildren<CombineSpine>(true) : nullptr;
}

engine::Node* DollController::AnchorPos(int index) const {
    // A doll authored with fewer anchors gets null here, and ShowBlinkEffect then shows nothing.
    if (index < 0 || index >= static_cast<int>(_listPos.size())) return nullptr;
    return _listPos[index].Get();
}

// ---------------------------------------------------------------- lifecycle

void DollController::Awake() {
    Item::Awake();
    // Only unset references are filled, so authored ones stay.
    if (!_skeletonModel) _skeletonModel = SkeletonModel();
    if (!_combineSpine) _combineSpine = Combine();
    // The composer reads lip, hair, colour and emotion back from its doll. One that already has a
    // doll keeps it.
    if (CombineSpine* combine = _combineSpine.Get(); combine && !combine->Doll()) combine->SetDoll(this);
}

void DollController::Start() {
    Item::Start();
    GamesManager* gm = Manager();
    const bool dressUp = gm && gm->IsDressUp;
    // A breath under whatever pose track 0 holds.
    if (auto* body = SkeletonModel(); body && body->CurrentAnimationName(IDLE_TRACK).empty())
        body->SetAnimation(IDLE_TRACK, IDLE_ANIMATION, true);
    // Held things have had their chance to come back by now, so a busy flag with nothing behind it
    // is cleared. This comes before the seat below, because SetAnimSit picks its pose from the
    // hand state corrected here.
    FreeHandsWithoutItems();
    // A doll a room template seats on a chair sits from its first frame (not its copy on the
    // dress-up stage).
    if (_typeEmotion == E::SIT && !_isSit && !dressUp) SetAnimSit(true);
    // The sleigh flag is not in the record: a doll saved on a sleigh is its rider again.
    if (gm && !dressUp)
        if (Item* parent = gm->ItemById(IdParent); parent && parent->NodePtr() && parent->GetNode().CompareTag("Sleigh"))
            _isOnSleigh = true;
    // Only a doll on a stage (not a carousel or cage) lights the stage after loading.
    if (_isStage && gm) {
        Item* parent = gm->ItemById(IdParent);
        const bool onStage = parent && parent->NodePtr() &&
                             (parent->GetNode().CompareTag("Stage") || parent->GetNode().CompareTag("Stair"));
        // The flag is raised here but not lowered, so a doll that stands elsewhere cannot undo
        // what another doll's start has set. SetOutStage lowers it.
        if (onStage) gm->IsOnStage = true;
    }
    // The hint hand invites a tap on a doll waiting to be dressed (a dressed doll has nothing
    // to ask for), until the player has dressed some doll.
    if (!_isDressUp && UserData::IsDressUp() != 1 && !dressUp) HandTus(true);
    // A doll comes into the room already in its pose (seated, holding up what it holds): the
    // pose's short move is for changes in play, not for every load.
    for (engine::SkeletonAnimation* model : {SkeletonModel(), SkeletonDressModel()})
        if (model) model->Advance(POSE_SECONDS);
}

void DollController::OnDisable() {
    Item::OnDisable();
    // Tweens on held things are stopped as well, so that none is left moving them while the doll
    // is disabled. The hands keep their references.
    for (Item* held : {_itemHoldingLeft.Get(), _itemHoldingRight.Get()})
        if (held && held->NodePtr()) engine::tween::Kill(held->NodePtr());
}

// ---------------------------------------------------------------- layers

void DollController::SetIndexLayer(int index) {
    // The layer of a sleeping doll is fixed: whatever the caller asks for, it gets SLEEP_LAYER
    // until _typeEmotion changes.
    if (_typeEmotion == E::SLEEP) index = SLEEP_LAYER;
    IndexLayer = index;
    WriteSortingOrder();
    WriteModelOrders();
    // Held things lie one above the doll: at index 12 the doll's models get 12 and both things 13.
    if (Item* left = _itemHoldingLeft.Get()) left->SetIndexLayer(index + 1);
    if (Item* right = _itemHoldingRight.Get()) right->SetIndexLayer(index + 1);
}

// Body and dress share one order; CreateDress sets them apart by z instead.
void DollController::WriteModelOrders() {
    if (auto* body = SkeletonModel()) body->SortingOrder = IndexLayer;
    if (auto* dress = SkeletonDressModel()) dress->SortingOrder = IndexLayer;
}

// Takes the parent's layer as it is, with no step added. Held things still end up one higher.
void DollController::TakeLayerAsChild(int parentLayer) { SetIndexLayer(parentLayer); }

// Held things get exactly this index, without the step that SetIndexLayer adds, and the doll's own
// layer is not touched.
void DollController::SetIndexAccHand(int index) {
    if (Item* left = _itemHoldingLeft.Get()) left->SetIndexLayer(index);
    if (Item* right = _itemHoldingRight.Get()) right->SetIndexLayer(index);
}

// ---------------------------------------------------------------- room hooks

void DollController::CopyKindFromTemplate(const Item& prototype) {
    // If the prototype is of another kind, the cast gives null and the doll's own values are run
    // through SetDataDoll, so composer, dress and face are still brought up to date.
    const auto* source = dynamic_cast<const DollController*>(&prototype);
    SetDataDoll(source ? *source : *this);
}

void DollController::ReadKindRecord(const ItemData& record) { SetDataDoll(record); }

void DollController::JoinManagerLists(GamesManager& manager) {
    manager.ListDolls.emplace_back(this);
    // Things saved in this doll's hands whose templates come before the doll's were restored
    // before it: they go into its hands now.
    Room* room = manager.CurrentRoom.Get();
    if (!room) return;
    // Each holdable of the room is asked, because the doll's own part of the record holds only the
    // busy flags and not which things they stood for.
    for (const auto& ref : room->ListItems)
        if (auto* held = dynamic_cast<ItemHoldable*>(ref.Get())) held->RestoreIntoHandOf(*this);
}

void DollController::WriteKindRecord(ItemData& r) const {
    r.Type_Emotion = _typeEmotion;
    r.IdEyes = IdEyes;
    r.IdAccHand = _idAccHand;
    r.IdHat = _idHat;
    r.IdLipTick = _idLip;
    // The hair id is kept under IdDying and the lip id under IdLipTick. SetDataDoll reads the same
    // pairs back, so both sides have to change together.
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

void DollController::DumpKind(nlohmann::ordered_json& j) const {
    // -1 stands for an empty hand.
    auto heldId = [](const Item* item) { return item ? item->Id() : -1; };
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
    j["heldRight"] = heldId(_itemHoldingRight.Get());
    j["heldLeft"] = heldId(_itemHoldingLeft.Get());
    j["animation"] = CurrentAnimation();
    nlohmann::ordered_json skin = nlohmann::ordered_json::array();
    if (const CombineSpine* combine = Combine())
        for (const auto& name : combine->ComposedSkinNames()) skin.push_back(name);
    j["skin"] = std::move(skin);
    j["face"] = Combine() ? Combine()->Emotion : std::string();
    j["sit"] = _isSit;
    // Either sign counts: _isSleep comes from ChangeAnimSleep, while a doll loaded asleep has only
    // the type set.
    j["sleep"] = _isSleep || _typeEmotion == E::SLEEP;
    j["stage"] = _isStage;
    j["onTrain"] = IsOnTrain;
    j["onSleigh"] = _isOnSleigh;
    j["dressedUp"] = _isDressUp;
    j["block"] = IsBlock;
    // Null when there is no dress model, so a painted dress id whose model could not be built can
    // be told from one that is shown.
    j["dressModel"] = _skeletonDress ? nlohmann::ordered_json(_idDress) : nlohmann::ordered_json(nullptr);
}

// ---------------------------------------------------------------- appearance

void DollController::PlayLookSound(int id) const {
    // Going back to part 0 is silent.
    if (id != 0) PlaySound(Configs::SOUND_TYPE::BLINK);
}

void DollController::ResetEmotionForLookChange() {
    GamesManager* gm = Manager();
    // A doll on a stage in the room keeps its emotion through a change of look; off the stage, or
    // while dressing up, it goes back to 0. Dress and hair call this before they compare ids, so
    // choosing the same part again also resets the id, though the face is not redrawn then.
    if (!_isStage || (gm && gm->IsDressUp)) _idEmotion = 0;
}

void DollController::SetIdDress(int id) {
    ResetEmotionForLookChange();
    if (id == _idDress) return;
    PlayLookSound(id);
    // The old dress model goes before the new id is looked at, so a change from a painted dress to
    // a catalogue one leaves nothing lying over the body.
    if (engine::Node* old = _skeletonDress.Get()) engine::World::Get().DestroyImmediate(old);
    _skeletonDress = nullptr;
    if (IsPaintedDress(id)) {
        // The mark set below keeps the event from being sent again for later painted dresses.
        if (UserData::DressUpCustom() == 0) {
            PellimarSDK::SDKManager::AddTrackingEvent("Choose_Draw_Dress");
            UserData::SetDressUpCustom(1);
        }
        GamesManager* gm = Manager();
        // Dress 38 takes entry 3, or the last entry of a shorter list. Without a manager or with
        // an empty list no model is built, yet the id is still stored below.
        const engine::TemplateRef* ref = gm ? PaintedEntry(gm->ListSkeletons(), id - 35) : nullptr;
        if (auto blueprint = ref ? ref->Get() : nullptr) CreateDress(*blueprint, id);
    }
    // CreateDress stores the id only when it builds a model, so it is set here for the other
    // cases.
    _idDress = id;
    if (CombineSpine* combine = Combine()) combine->OnClickSkinClothes(id);
    // The face comes last, as the emotion id may have been reset to 0 at the top.
    ChangeEmoj(_idEmotion);
}

// The loading counterpart of SetIdDress: no sound, no tracking and no change of face. It does not
// compare with _idDress, because SetDataDoll has already written the new id there.
void DollController::UpdateDressDoll(int index) {
    GamesManager* gm = Manager();
    if (gm && index >= 35 && index < 100 && !gm->IsDressUp) {
        if (const engine::TemplateRef* ref = PaintedEntry(gm->ListSkeletons(), index - 35))
            if (auto blueprint = ref->Get()) CreateDress(*blueprint, index);
    }
    if (CombineSpine* combine = Combine()) {
        // Written directly and not through OnClickSkinClothes, which would show the effect while
        // the room loads.
        combine->IdClothes = index;
        combine->Rebuild();
    }
}

void DollController::CreateDress(const engine::Template& skeleton, int idDress) {
    if (idDress < 35 || !NodePtr()) return;
    // The copy is made before the old dress is destroyed, so if it fails the doll keeps the dress
    // it had.
    engine::Node* copy = engine::Instantiate(skeleton, NodePtr());
    if (!copy) return;
    if (engine::Node* old = _skeletonDress.Get(); old && old != copy) engine::World::Get().DestroyImmediate(old);
    _skeletonDress = copy;
    // Needs _skeletonDress to be set already, since SkeletonDressModel finds the model through it.
    WriteModelOrders();
    // Default place and size, which the two checks below correct: dress 40 keeps both, dresses
    // from 45 up get scale (1, 0.978, 1), and dress 35 alone moves 0.03 to the left.
    copy->SetLocalPosition({0, 0, -2});
    copy->SetLocalScale({1.02f, 1.02f, 1.02f});
    if (idDress > 44) copy->SetLocalScale({1, 0.978f, 1});
    if (idDress == 35) copy->SetLocalPosition({-0.03f, 0, -2});
    // DisplayDressCustom picks the picture by this field, so it must be written before that call.
    _idDress = idDress;
    // The dress model follows the body's pose.
    if (auto* dress = SkeletonDressModel(); dress && !CurrentAnimation().empty())
        dress->SetAnimation(0, CurrentAnimation(), false);
    DisplayDressCustom(idDress);
}

void DollController::DisplayDressCustom(int idDress) {
    if (idDress < 35 || idDress >= 100) return;
    GamesManager* gm = Manager();
    if (!gm) return;
    // The material comes from the manager's list and is not copied, so the texture written below
    // changes it for each doll whose dress uses the same entry.
    const engine::MaterialPtr* material = PaintedEntry(gm->ListMaterial(), idDress - 35);
    if (!material || !*material) return;
    if (const engine::SpritePtr* picture = PaintedEntry(gm->ListSpriteDressCustom, _idDress - 35);
        picture && *picture && (*picture)->Tex)
        (*material)->SetMainTexture((*picture)->Tex);
    // The override waits for the end of the frame. With no Routines running, the dress model keeps
    // the material it came with.
    if (engine::Routines::Current()) engine::StartRoutine(this, LoadDressMaterial(_skeletonDress, *material));
}

void DollController::SetIdHair(int id) {
    ResetEmotionForLookChange();
    if (id == _idHair) return;
    // Stored before the composer is called, because CombineSpine reads the id back from the doll
    // to name the hair.
    _idHair = id;
    PlayLookSound(id);
    if (CombineSpine* combine = Combine()) combine->OnClickSkinIdHair(id);
    ChangeEmoj(_idEmotion);
    ShowBlinkEffect(ANCHOR_HAIR);
}

void DollController::SetIdHat(int id) {
    // Unlike dress and hair, a hat does not reset the emotion.
    if (id == _idHat) return;
    _idHat = id;
    PlayLookSound(id);
    ShowBlinkEffect(ANCHOR_HEAD);
    if (CombineSpine* combine = Combine()) combine->OnClickSkinIdHat(id);
    // Listeners hear of a real change only, and after the skin has been rebuilt.
    HatChosen.Invoke();
}

void DollController::SetIdAccHand(int id) {
    // An accessory takes the right hand: what it held falls.
    if (id != 0 && _isHoldedRightHand) {
        // Runs before the ids are compared, so a thing in the right hand falls even when the
        // accessory is the one already chosen.
        if (Item* held = _itemHoldingRight.Get()) {
            DropHeld(held, IndexLayer);
            _itemHoldingRight = nullptr;
        }
    }
    if (id == _idAccHand) return;
    _idAccHand = id;
    PlayLookSound(id);
    ShowBlinkEffect(ANCHOR_RIGHT_HAND);
    const bool left = _isHoldedLeftHand;
    // The left hand has its say in the pose: with it busy, putting an accessory on plays Lift3 and
    // taking it off Lift-L; with it free, Lift-R and Lift-R2.
    if (id != 0) SetAnimationModel(left ? "Lift3" : "Lift-R");
    else SetAnimationModel(left ? "Lift-L" : "Lift-R2");
    // An accessory makes the right hand busy although _itemHoldingRight stays empty. HoldingItem
    // then refuses that hand, and FreeHandsWithoutItems has to look at _idAccHand as well.
    _isHoldedRightHand = id != 0;
    _typeAnim = id != 0 ? (left ? A::ALL_HAND : A::RIGHT_HAND) : (left ? A::LEFT_HAND : A::NONE);
    if (CombineSpine* combine = Combine()) combine->OnClickKinIdAccHand(id);
}

void DollController::UpdateHairColor(int idHairDrying) {
    if (idHairDrying == -1) return;  // "no colour": never reaches the hair, asleep or awake
    _idHairColor = idHairDrying;
    ShowBlinkEffect(ANCHOR_HAIR);
    if (CombineSpine* combine = Combine()) combine->UpdateHairColor(idHairDrying);
}

void DollController::UpdateLip(int idLip) {
    // For a sleeping doll the new lip id is not even stored, so it wakes with the colour it had.
    if (idLip == -1 || _typeEmotion == E::SLEEP) return;
    _idLip = idLip;
    if (CombineSpine* combine = Combine()) combine->ChangeColorLip(idLip);
    ShowBlinkEffect(ANCHOR_HAIR);
}

// Tells the composer only. _idHair stays, so the saved hair does not change.
void DollController::DisplayHair(int idHair) {
    if (CombineSpine* combine = Combine()) combine->OnClickSkinIdHair(idHair);
}

// Like DisplayHair, this setter and the three after it leave the doll's own ids alone, and with
// them the sound, the hand state and the record.
void DollController::SetDressForTool(int id) {
    if (CombineSpine* combine = Combine()) combine->OnClickSkinClothes(id);
}
void DollController::SetHandForTool(int id) {
    if (CombineSpine* combine = Combine()) combine->OnClickKinIdAccHand(id);
}
void DollController::SetHatForTool(int id) {
    if (CombineSpine* combine = Combine()) combine->OnClickSkinIdHat(id);
}
void DollController::SetHairForTool(int id) {
    if (CombineSpine* combine = Combine()) combine->OnClickSkinIdHair(id);
}

void DollController::ShowBlinkEffect(int index) {
    engine::Node* anchor = AnchorPos(index);
    auto blueprint = _blinkEff.Get();
    // A missing anchor, effect or node just means that nothing is shown; callers need not check
    // first.
    if (!anchor || !blueprint || !NodePtr()) return;
    engine::Node* eff = engine::Instantiate(*blueprint, NodePtr());
    if (!eff) return;
    // The effect hangs under the doll and takes the anchor's place only once, so it moves with the
    // doll but not with the posed bone.
    eff->SetPosition(anchor->Position());
    eff->SetActive(true);
}

// ---------------------------------------------------------------- emotion

void DollController::ChangeEmoj(int idEmoj) {
    if (idEmoj == -1) return;
    // Comes before the sleep check, so a sleeping doll still shows the effect in play while its
    // face stays.
    if (OnGameplay()) ShowBlinkEffect(ANCHOR_FACE);
    if (_typeEmotion == E::SLEEP) return;  // asleep until woken
    // A seated doll stays seated: the emotion shows on its face only, and the seat is what
    // it keeps and saves (a dye or an emotion on a doll on the sofa made it hold things as a
    // standing doll does, and it came back standing after a restart).
    if (_typeEmotion == E::SIT) {
        ShowFace(idEmoj);
        return;
    }
    _idEmotion = idEmoj;
    // Ids 0 to 5 are also values of the enumeration. Another id, such as 7, is kept in _idEmotion
    // but leaves the type as it was.
    if (idEmoj >= 0 && idEmoj <= 5) _typeEmotion = static_cast<E>(idEmoj);
    // Id 4 is the sleeping face in ShowFace, so its effect starts along with it.
    if (idEmoj == 4 && _sleep) _sleep->Play();
    ShowFace(_idEmotion);
}

// Changes the composer's face and no field of the doll. The lip id picks the default, wow and wink
// variants and IdEyes the crying one; love and sleep have a single face.
void DollController::ShowFace(int idEmotion) {
    CombineSpine* combine = Combine();
    if (!combine) return;
    switch (idEmotion) {
        case 0: combine->ChangeEmotionDefault(_idLip); break;
        case 1: combine->ChangeEmotionWow(_idLip); break;
        case 2: combine->ChangeEmotionWink(_idLip); break;
        case 3: combine->ChangeEmotionLove(); break;
        case 4: combine->ChangeEmotionSleep(); break;
        case 5: combine->ChangeEmotionCry(IdEyes); break;
        default: break;
    }
}

// Emotion ids without a face of their own (none yet, seated) show the default face, not the
// composer's starting one.
void DollController::ShowDefaultFaceWithoutEmotion() {
    if (_idEmotion >= 0 && _idEmotion <= 5) return;
    if (CombineSpine* combine = Combine()) combine->ChangeEmotionDefault(_idLip);
}

void DollController::SetTypeEmotion() {
    // Emotion 4 is left out, so a type of SLEEP from the record stands. Emotion 0 over SLEEP gives
    // type 0, which is why a sleeping doll has to be saved with emotion 4, as LieDown sets it.
    switch (_idEmotion) {
        case 0: case 1: case 2: case 3: case 5: case 6:
            _typeEmotion = static_cast<E>(_idEmotion);
            break;
        default:
            break;
    }
}

void DollController::ChangeIdEmotion(int id) {
    _idEmotion = id;
    // Neither checked nor shown: the caller must pass a value of the enumeration, and face and
    // pose stay as they are.
    _typeEmotion = static_cast<E>(id);
}

// ---------------------------------------------------------------- animation and hands

void DollController::SetAnimationModel(const std::string& name) {
    if (auto* body = SkeletonModel()) {
        // Body and dress start the pose in the same call, so they stay in step. It plays once on
        // track 0, and without a body the dress is not started either.
        body->SetAnimation(0, name, false);
        SetAnimationDress(name);
    }
}

void DollController::SetAnimationDress(const std::string& name) {
    if (auto* dress = SkeletonDressModel()) dress->SetAnimation(0, name, false);
}

std::string DollController::CurrentAnimation() const {
    auto* body = SkeletonModel();
    return body ? body->CurrentAnimationName(0) : std::string();
}

// Plays the pose for an item offered to a hand. _typeAnim moves on, but the busy flags and
// references do not, as nothing is held yet; ChangeAnimExitItem takes the pose back if the item
// leaves.
void DollController::SetAnimDoll(bool isRightHand) {
    const bool sit = _typeEmotion == E::SIT;
    auto play = [&](const char* standing, const char* sitting, A after) {
        SetAnimationModel(sit ? sitting : standing);
        _typeAnim = after;
    };
    // From LEFT_HAND, an offer to the free right hand gives ALL_HAND with Lift3, or Sit4 when
    // seated. A repeated offer to the same hand matches no branch, so the pose does not start
    // over.
    if (_typeAnim == A::NONE && isRightHand && !_isHoldedRightHand) play("Lift-R", "Sit-R1", A::RIGHT_HAND);
    else if (_typeAnim == A::NONE && !isRightHand && !_isHoldedLeftHand) play("Lift-L", "Sit-L1", A::LEFT_HAND);
    else if (_typeAnim == A::LEFT_HAND && isRightHand && !_isHoldedRightHand) play("Lift3", "Sit4", A::ALL_HAND);
    else if (_typeAnim == A::RIGHT_HAND && !isRightHand && !_isHoldedLeftHand) play("Lift3", "Sit3", A::ALL_HAND);
}

// _typeAnim is not set here; callers write the matching value beside this call.
void DollController::ApplyHands(bool right, bool left, const char* standing, const char* sitting) {
    _isHoldedRightHand = right;
    _isHoldedLeftHand = left;
    SetAnimationModel(_typeEmotion == E::SIT ? sitting : standing);
}

// Called when an item leaves a hand or an offer is withdrawn. It steps _typeAnim back by one hand,
// but only if that hand is empty or holds obj itself, so another item brushing past cannot free a
// hand that is full.
void DollController::ChangeAnimExitItem(bool isRightHand, const engine::Node* obj) {
    Item* right = _itemHoldingRight.Get();
    Item* left = _itemHoldingLeft.Get();
    auto isObj = [obj](const Item* item) { return item && item->NodePtr() == obj; };
    switch (_typeAnim) {
        case A::ALL_HAND:
            if (isRightHand) {
                // ALL_HAND with an empty right hand and no accessory means that the right was only
                // offered something. An accessory still fills the hand, and nothing changes then.
                if (!right && _idAccHand == 0) {
                    _typeAnim = A::LEFT_HAND;
                    ApplyHands(false, _isHoldedLeftHand, "Lift-L", "Sit-L1");
                } else if (isObj(right)) {
                    _itemHoldingRight = nullptr;
                    _typeAnim = A::LEFT_HAND;
                    ApplyHands(false, _isHoldedLeftHand, "Lift-L", "Sit-L1");
                }
            } else {
                // The left hand holds something else, so its state stands.
                if (left && !isObj(left)) return;
                _itemHoldingLeft = nullptr;
                _typeAnim = A::RIGHT_HAND;
                ApplyHands(_isHoldedRightHand, false, "Lift-R", "Sit-R1");
            }
            break;
        case A::LEFT_HAND:
            if (!left || isObj(left)) {
                _itemHoldingLeft = nullptr;
                _typeAnim = A::NONE;
                ApplyHands(false, false, "Lift-L2", "Sit");
            }
            break;
        case A::RIGHT_HAND:
            if (right ? !isObj(right) : _idAccHand != 0) return;  // another item, or the accessory
            _itemHoldingRight = nullptr;
            _typeAnim = A::NONE;
            ApplyHands(false, false, "Lift-R2", "Sit");
            break;
        case A::NONE:
            break;
    }
}

void DollController::SetAnimSit(bool isSit) {
    _isSit = isSit;
    if (isSit) {
        // Indexed by _typeAnim, so the names must keep the order of that enumeration. The mask
        // keeps an odd value from a saved record inside the table.
        static constexpr const char* SIT[] = {"Sit", "Sit-R1", "Sit-L1", "Sit3"};
        SetAnimationModel(SIT[static_cast<int>(_typeAnim) & 3]);
        // Here the flags follow _typeAnim; RestoreHandState works the other way round.
        _isHoldedRightHand = _typeAnim == A::RIGHT_HAND || _typeAnim == A::ALL_HAND;
        _isHoldedLeftHand = _typeAnim == A::LEFT_HAND || _typeAnim == A::ALL_HAND;
    } else {
        // A doll lying down keeps its sleep: the sensor leaves a seat it brushed on the way to
        // the bed after the doll lay down, and a sleeping doll saved with emotion 0 woke up
        // at the next start.
        if (!_isStage && _typeEmotion != E::SLEEP) _idEmotion = 0;
        // Standing up ends the seat: a doll carried off its chair onto a stage or a ride is
        // no longer seated there, nor saved as seated (the release keeps the posture of
        // dolls on stages and rides as it finds it).
        if (_typeEmotion == E::SIT) _typeEmotion = E::DEFAULT;
        // -1 means no seat. ChangeAnimSit fills it in again for the next one.
        _seatLayer = -1;
        static constexpr const char* STAND[] = {"Sit2", "Sit-R2", "Sit-L2", "Sit4"};
        SetAnimationModel(STAND[static_cast<int>(_typeAnim) & 3]);
    }
}

void DollController::SetAnimWhenSpawn() {
    if (_typeEmotion == E::SIT) {
        // This derives the busy flags from _typeAnim, and RestoreHandState below reads those
        // flags. For a seated doll the saved hand kind therefore wins over the saved flags; for a
        // standing one the flags win.
        SetAnimSit(true);
        // The face only: the doll stays seated (TypeEmotion SIT, saved as such).
        if (CombineSpine* combine = Combine()) combine->ChangeEmotionDefault(_idLip);
    } else if (_typeEmotion == E::SLEEP) {
        // Returns before RestoreHandState, which would start a standing hand pose on a doll that
        // is lying down.
        SetAnimationModel("Sit2");
        return;
    }
    RestoreHandState();
}

// The hand state from the busy flags, with the pose of the posture the doll is in.
void DollController::RestoreHandState() {
    const bool sit = _isSit || _typeEmotion == E::SIT;
    if (_isHoldedRightHand && _isHoldedLeftHand) {
        _typeAnim = A::ALL_HAND;
        SetAnimationModel(sit ? "Sit3" : "Lift3");
    } else if (_isHoldedRightHand) {
        _typeAnim = A::RIGHT_HAND;
        SetAnimationModel(sit ? "Sit-R1" : "Lift-R");
        _isHoldedLeftHand = false;
    } else if (_isHoldedLeftHand) {
        _typeAnim = A::LEFT_HAND;
        SetAnimationModel(sit ? "Sit-L1" : "Lift-L");
    } else {
        _typeAnim = A::NONE;
        _isHoldedLeftHand = false;
        // A seated doll with empty hands already has its pose from SetAnimSit, so only a standing
        // one needs this.
        if (!sit) SetAnimationModel("Lift4");
    }
}

void DollController::FreeHandsWithoutItems() {
    // A sleeping doll is left out, since RestoreHandState would put it into a standing pose.
    if (_typeEmotion == E::SLEEP) return;
    // An accessory counts as something in the right hand. The left hand has no such case.
    const bool rightEmpty = _isHoldedRightHand && !_itemHoldingRight && _idAccHand == 0;
    const bool leftEmpty = _isHoldedLeftHand && !_itemHoldingLeft;
    // When the flags are right nothing is played, so the pose is not started again for no reason.
    if (!rightEmpty && !leftEmpty) return;
    if (rightEmpty) _isHoldedRightHand = false;
    if (leftEmpty) _isHoldedLeftHand = false;
    RestoreHandState();
}

engine::Node* DollController::HandAnchor(bool rightHand) const {
    engine::Node* anchor = rightHand ? _rightHand.Get() : _leftHand.Get();
    // Without an authored anchor the doll's own node carries the item. DestroyAllAccHand clears
    // that place too.
    return anchor ? anchor : NodePtr();
}

void DollController::PutInHand(Item& item, bool rightHand, engine::Node& anchor) {
    // The parent comes first, because the local position set at the end is measured from the
    // anchor.
    item.SetParentItem(&anchor);
    (rightHand ? _itemHoldingRight : _itemHoldingLeft) = &item;
    (rightHand ? _isHoldedRightHand : _isHoldedLeftHand) = true;
    item.IndexLayer = IndexLayer + 1;
    item.SetIndexLayer(IndexLayer + 1);
    item.GetNode().SetLocalPosition({0, 0, HELD_ITEM_Z});
}

bool DollController::HoldingItem(Item& item, bool rightHand) {
    engine::Node* anchor = HandAnchor(rightHand);
    const bool busy = rightHand ? _isHoldedRightHand : _isHoldedLeftHand;
    // Refuses before anything has changed. The last test stops an item from being hung below
    // itself, which would close a loop in the node tree.
    if (busy || !item.NodePtr() || !anchor || anchor->IsDescendantOf(item.NodePtr())) return false;
    item.IdParent = Id();
    PutInHand(item, rightHand, *anchor);
    // Held, it is one of the doll's children, as a reload hangs it back.
    item.CheckAddChild(*this);
    // The pose follows the hands that really hold something, whatever offers came before
    // (an offer withdrawn from the other hand must not leave this one looking empty).
    const bool both = _isHoldedRightHand && _isHoldedLeftHand;
    // A doll that sleeps goes on lying; only its hand state changes.
    if (_typeEmotion != E::SLEEP) {
        if (both) SetAnimationModel(_typeEmotion == E::SIT ? "Sit3" : "Lift3");
        else if (rightHand) SetAnimationModel(_typeEmotion == E::SIT ? "Sit-R1" : "Lift-R");
        else SetAnimationModel(_typeEmotion == E::SIT ? "Sit-L1" : "Lift-L");
    }
    // PutInHand has just set one of the flags, so NONE cannot come out here.
    _typeAnim = both ? A::ALL_HAND : (_isHoldedRightHand ? A::RIGHT_HAND : A::LEFT_HAND);
    // Set after the item has its new parent, so what it had of scale and turn in the room is
    // dropped and it sits straight in the hand.
    item.GetNode().SetLocalScale(engine::Vec3::One());
    item.GetNode().SetLocalRotation(0);
    item.IsDollHolding = true;
    return true;
}

// For loading. There is no busy check, since the restored flags already call the hand full while
// it is still empty, and the pose and _typeAnim are left alone.
void DollController::HoldingItemWhenSpawn(Item& item, bool rightHand) {
    engine::Node* anchor = HandAnchor(rightHand);
    if (!anchor || !item.NodePtr() || anchor->IsDescendantOf(item.NodePtr())) return;
    PutInHand(item, rightHand, *anchor);
}

// Bookkeeping only: the item is neither dropped nor moved, and _typeAnim and the pose stay for the
// caller to change.
void DollController::SetNoneHand(bool isRight) {
    if (isRight) {
        _isHoldedRightHand = false;
        _itemHoldingRight = nullptr;
    } else {
        _isHoldedLeftHand = false;
        _itemHoldingLeft = nullptr;
    }
}

void DollController::DropHeld(Item* item, int layer) {
    if (!item) return;
    // The hand's reference is not cleared here; callers do that themselves after the drop.
    if (auto* holdable = dynamic_cast<ItemHoldable*>(item)) holdable->DropAccHand(*item, layer);
}

void DollController::DestroyAllAccHand() {
    SetAnimationModel("Lift4");
    engine::World& world = engine::World::Get();
    for (engine::Node* hand : {_leftHand.Get(), _rightHand.Get()}) {
        if (!hand) continue;
        // Counts down because each destroyed child shortens the list; counting up would skip every
        // second one.
        for (size_t i = hand->ChildCount(); i-- > 0;)
            if (engine::Node* child = hand->Child(i)) world.DestroyImmediate(child);
    }
    _isHoldedLeftHand = _isHoldedRightHand = false;
    _itemHoldingLeft = _itemHoldingRight = nullptr;
    if (!NodePtr()) return;
    // A second pass for things that hang on the doll's own node, where HandAnchor puts them if an
    // anchor is missing. Children without an Item, such as a dress model's node, stay.
    for (size_t i = GetNode().ChildCount(); i-- > 0;) {
        engine::Node* child = GetNode().Child(i);
        if (child && child->GetComponent<Item>()) world.DestroyImmediate(child);
    }
}

void DollController::SetAnimEat() {
    if (_chew) _chew->SetActive(true);
    if (CombineSpine* combine = Combine()) combine->SetLipNone();
    if (auto* calls = engine::DelayedCalls::Current()) {
        // A new bite restarts the time, or the call of the first one would hide the chewing too
        // early. The mouth has its own timer in SetLipNone.
        calls->Cancel(_chewCall);
        _chewCall = calls->Invoke(this, CHEW_SECONDS, [this] { SetActiveChew(); });
    }
}

void DollController::SetActiveChew() {
    _chewCall = 0;
    if (_chew) _chew->SetActive(false);
}

// ---------------------------------------------------------------- posture

void DollController::ChangeAnimSit(bool isSit, const engine::Node* seat) {
    SetAnimSit(isSit);
    if (!isSit || !seat) return;
    // A seat whose layer is -1 has none set, so 40 is used. A seat without an Item leaves
    // _seatLayer as it was.
    if (const Item* item = seat->GetComponent<Item>()) _seatLayer = item->IndexLayer == -1 ? 40 : item->IndexLayer;
}

void DollController::ChangeAnimSleep(bool isSleep, engine::Vec3 bedPos) {
    _isSleep = isSleep;
    if (isSleep) {
        GamesManager* gm = Manager();
        const bool castle6 = gm && gm->RoomIndex == 6;
        const float z = NodePtr() ? GetNode().Position().z : 0;
        // Only works out the place; LieDown moves the doll there, so this call has to come first.
        // For a bed at (2, 1) it is (1.41, 2.18) in room 6 and (1.34, 1.55) in the others, with
        // the doll's own z kept.
        _tempPos = castle6 ? engine::Vec3{bedPos.x - 0.59f, bedPos.y + 1.18f, z}
                           : engine::Vec3{bedPos.x - 0.66f, bedPos.y + 0.55f, z};
        return;
    }
    if (_sleep) _sleep->Stop();
    CombineSpine* combine = Combine();
    // Puts the hat back that LieDown hid; _idHat has kept its id all the while.
    if (combine) combine->OnClickSkinIdHat(_idHat);
    _idEmotion = 0;
    // As long as the type is SLEEP, SetIndexLayer, ChangeEmoj and UpdateLip hold the doll as it
    // is, so this is what frees it.
    _typeEmotion = E::DEFAULT;
    if (_isHoldedRightHand) SetAnimationModel("Lift-R");
    // The default face keeps the lipstick colour.
    if (combine) {
        combine->ChangeEmotionDefault(_idLip);
        combine->ChangeColorLip(_idLip);
    }
}

void DollController::LieDown() {
    _idEmotion = 4;
    // Takes the left hand out of the hand kind: ALL_HAND becomes RIGHT_HAND with an accessory and
    // NONE without one.
    if (_typeAnim == A::LEFT_HAND) _typeAnim = A::NONE;
    else if (_typeAnim == A::ALL_HAND) _typeAnim = _idAccHand != 0 ? A::RIGHT_HAND : A::NONE;
    SetIndexAccHand(IndexLayer);
    _isHoldedLeftHand = false;
    _typeEmotion = E::SLEEP;
    constexpr int DROP_LAYER = 6;
    if (Item* left = _itemHoldingLeft.Get()) {
        // The drop gets the fixed layer above and not the doll's own, which is about to become the
        // sleeping one.
        DropHeld(left, DROP_LAYER);
        _itemHoldingLeft = nullptr;
        _isHoldedLeftHand = false;
    }
    if (Item* right = _itemHoldingRight.Get()) {
        DropHeld(right, DROP_LAYER);
        _itemHoldingRight = nullptr;
        _isHoldedRightHand = _idAccHand != 0;
    }
    IndexLayer = SLEEP_LAYER;
    const engine::Vec3 p = GetNode().Position();
    // x and y come from ChangeAnimSleep.
    GetNode().SetPosition({_tempPos.x, _tempPos.y, p.z});
    GetNode().SetLocalRotation(-65);
    SetIndexLayer(SLEEP_LAYER);
    SetAnimationModel("Sit2");
    if (_sleep) _sleep->Play();
    if (CombineSpine* combine = Combine()) {
        combine->ChangeEmotionSleep();
        // Hides the hat in the composer only. _idHat stays for waking up and for the record.
        combine->OnClickSkinIdHat(0);
    }
    if (engine::Rigidbody2D* body = Body()) {
        // Kinematic and with no speed left, the doll neither falls off the bed nor slides on from
        // the way it was let go.
        body->SetIsKinematic(true);
        body->SetVelocity({0, 0});
    }
}

void DollController::SetOutStage() {
    _isStage = false;
    if (GamesManager* gm = Manager()) {
        // The doll's flag and this one are both down before the manager is told, so whatever it
        // does next finds them cleared.
        gm->IsOnStage = false;
        gm->DollOutOfStage();
    }
}

// Rides share the _isStage flag but never raise the manager's IsOnStage in Start, so the manager
// is not told here.
void DollController::SetOutGoRound() { _isStage = false; }

// ---------------------------------------------------------------- data

void DollController::SetDataDoll(const DollController& doll) {
    // The look, the emotion and the hand kind are taken over, but not the busy flags or the held
    // things, which stay this doll's own.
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
    CombineSpine* combine = Combine();
    if (combine) {
        // Written straight into the fields to save a rebuild for each; the two composer steps that
        // follow rebuild with all of them in place.
        combine->IdHair = _idHair;
        combine->IdHat = _idHat;
        combine->IdAccHand = _idAccHand;
        combine->IdHairColor = _idHairColor;
    }
    UpdateDressDoll(_idDress);
    if (combine) combine->OnClickSkinIdEyes(IdEyes);
    WriteModelOrders();
    // An emotion of -1 is ignored here, and the next call then gives the doll its default face.
    ChangeEmoj(_idEmotion);
    ShowDefaultFaceWithoutEmotion();
    if (!_isDressUp) SetActiveCanvas(true);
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
    // A record with fewer than three values leaves the rotation as it is.
    if (item.Rotation.size() >= 3) GetNode().SetLocalRotation(item.Rotation[2]);
    UpdateDressDoll(_idDress);
    if (CombineSpine* combine = Combine()) {
        // Sets the number only, not the letter in temp: CombineSpine::Start turns the doll's
        // colour into the letter on the first frame.
        combine->IdHairColor = _idHairColor;
        combine->OnClickSkinIdHair(_idHair);
        combine->OnClickSkinIdHat(_idHat);
        combine->OnClickSkinIdEyes(IdEyes);
        combine->OnClickKinIdAccHand(_idAccHand);
    }
    // Settles _typeEmotion before the branches below read it.
    SetTypeEmotion();
    if (_idAccHand != 0) {
        SetAnimationModel("Lift-R");
        // A worn accessory makes the right hand busy whatever the record's flag says, and
        // SetAnimWhenSpawn then picks the pose from it.
        _isHoldedRightHand = true;
    }
    if (_typeEmotion == E::SLEEP) {
        // Restores the look of sleep without LieDown, which would also drop the held things and
        // move the doll to _tempPos, a place not worked out during loading.
        SetIndexLayer(SLEEP_LAYER);
        if (_sleep) _sleep->Play();
        if (CombineSpine* combine = Combine()) {
            combine->ChangeEmotionSleep();
            combine->OnClickSkinIdHat(0);
        }
    } else {
        // Passes the doll's own index back in, so that body, dress and held things all get it.
        SetIndexLayer(IndexLayer);
        ChangeEmoj(_idEmotion);
        ShowDefaultFaceWithoutEmotion();
    }
    // (Whether the stage lights come on is decided on the first frame, once the doll's
    // parent is known: only a stage counts.)
    if (!_isDressUp) SetActiveCanvas(true);
    // Comes last because it chooses the pose from the type, the hand kind and the flags, which are
    // final only now.
    SetAnimWhenSpawn();
}

void DollController::SetDataForDressUp() {
    GetNode().SetLocalScale(engine::Vec3::One());
    GetNode().SetPosition({0, -2.25f, 0});
    GetNode().SetLocalRotation(0);
    // Held things are destroyed here and not dropped, so none of them is left lying about.
    DestroyAllAccHand();
    _isDressUp = true;
    if (CombineSpine* combine = Combine()) {
        combine->ChangeEmotionDefault(_idLip);
        // Brings the hat back in case the composer was showing hat 0, as it does for a sleeping
        // doll.
        combine->OnClickSkinIdHat(_idHat);
    }
    SetActiveCanvas(false);
    HandTus(false);
    // The doll is left switched off and has to be made active before it is seen.
    GetNode().SetActive(false);
    ChangeTypeRegidbody(true);
    SetIndexLayer(DRESS_UP_LAYER);
}

void DollController::UpdateChangeDressuUp(const DressUpChoice& choice) {
    SetIdDress(choice.IdDress);
    SetIdHair(choice.IdHair);
    SetIdHat(choice.IdHat);
    SetIdAccHand(choice.IdAccHand);
    // After the hair, since a rebuild checks the fourth colour against the hair worn. Going from
    // hair 12 to 38 with colour 3, the other order would fall back to "a" on hair 12 and keep that
    // letter.
    UpdateHairColor(choice.IdColorHair);
    PellimarSDK::SDKManager::AddTrackingEvent("Favor_Dress_" + std::to_string(choice.IdDress));
    // What follows happens once for each doll. One that has been dressed before only changes its
    // look, and a choice not marked as dressed leaves it waiting.
    if (_isDressUp) return;
    _isDressUp = choice.IsDressUp;
    if (!_isDressUp) return;
    UserData::SetIsDressUp(1);
    HandTus(false);
    SetBubbleText(THANKS_TEXT);
    // Counted before the next castle is checked, so that this doll is already in the number.
    UserData::SetCountDollDressUp(UserData::CountDollDressUp() + 1);
    if (GamesManager* gm = Manager()) gm->CheckShowNextCastle();
    if (auto* calls = engine::DelayedCalls::Current()) {
        calls->Cancel(_thanksCall);
        _thanksCall = calls->Invoke(this, THANKS_SECONDS, [this] { InActiveCanvas(); });
    }
}

void DollController::DressUpForDoll() {
    // A dressed doll does not answer. The event carries _idDoll, not the item's Id().
    if (!_isDressUp) GamesManager::DressUpSelectedDoll.Invoke(_idDoll);
}

void DollController::HandTus(bool isActive) {
    if (engine::Node* hand = _hand.Get()) hand->SetActive(isActive);
}

void DollController::SetActiveCanvas(bool isActive) {
    if (engine::Node* canvas = _canvas.Get()) canvas->SetActive(isActive);
}

void DollController::SetBubbleText(const std::string& text) {
    if (auto* t = _text.Get()) t->SetText(text);
}

float DollController::SavedRotationZ() const {
    // The result lies from -360 up to, but not including, 0, and means the same direction: 0 is
    // saved as -360, 30 as -330, -65 as -65 and 725 as -355.
    float z = std::fmod(GetNode().LocalRotation(), 360.0f);
    if (z < 0) z += 360.0f;
    return z - 360.0f;
}

// ---------------------------------------------------------------- placement

void DollController::OnPointerDown(const engine::PointerEvent& e) {
    // With a DollPlacement the touch is left to it entirely. Press and release make the same
    // choice, so one touch is not split between the two.
    if (auto* placement = GetComponent<DollPlacement>()) placement->OnPointerDown(e);
    else Item::OnPointerDown(e);
}

void DollController::OnPointerUp(const engine::PointerEvent& e) {
    if (auto* placement = GetComponent<DollPlacement>()) placement->OnPointerUp(e);
    else Item::OnPointerUp(e);
}

void DollController::OnTriggerEnter2D(engine::Collider2D& other) {
    // On a train the doll reacts to no trigger at all, not even those of the base class.
    if (IsOnTrain) return;
    engine::Rigidbody2D* body = Body();
    // Falling from where it was let go (over a wall): not carried, on nothing.
    const bool falling = body && !body->IsKinematic() && !CheckDrag() && IdParent == NO_ID;
    // The base call may stop the fall, so falling had to be worked out before it. A body that was
    // free then and is kinematic now has just landed, and the placement settles it there.
    Item::OnTriggerEnter2D(other);
    if (falling && body->IsKinematic())
        if (auto* placement = GetComponent<DollPlacement>()) placement->SettleWhereLanded();
}

// One UI hit under the pointer is let through; it takes at least two to count as being over the
// UI.
bool DollController::IsOverUI() { return engine::EventSystem::UiHitCountAt(engine::PointerInput::Position()) > 1; }
