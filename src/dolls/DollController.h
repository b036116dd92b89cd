#pragma once
#include <string>
#include <vector>

#include "core/Configs.h"
#include "engine/content/TemplateRef.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/TextRenderer.h"
#include "room/Item.h"
#include "room/SingleHandler.h"

namespace engine {
class Template;
}  // namespace engine
class CombineSpine;
struct DressUpChoice;
struct ItemData;

// A doll in a room: an Item drawn by a skeletal body model (and, while it wears a painted
// dress, a dress model over it). It keeps its identity and look ids, its emotion, which
// hands hold something and in which pose it stands, sits or lies; it changes its look with
// sound and sparkle, takes items into its hands, eats, shows a speech bubble and a hint
// hand, restores itself from a room template or record and hands its look to and from the
// dress-up screen. The skin itself is composed by its CombineSpine.
//
// Every body animation is asked for by name on track 0 of both models, without looping:
//   standing  "Lift-R" "Lift-L" "Lift3" (hands busy)  "Lift-R2" "Lift-L2" (freed)  "Lift4" (emptied)
//   sitting   "Sit" "Sit-R1" "Sit-L1" "Sit3" "Sit4"    standing up "Sit2" "Sit-R2" "Sit-L2" "Sit4"
//   lying     "Sit2"
//
// Hand state: TypeAnim and the two busy flags. A hand is busy only while something is in
// it: an item it took, or (right hand) the accessory it wears. Offering an item to a hand
// only raises the hand (SetAnimDoll); the flags change when the item is taken (HoldingItem)
// or leaves (ChangeAnimExitItem, SetNoneHand).
//
// Where the doll is dropped (sofas, beds, stages, rides) is decided by the placement code,
// which uses the posture operations below (SetAnimSit, ChangeAnimSleep, SetOutStage, ...).
class DollController : public engine::ComponentT<DollController, Item> {
public:
    static constexpr int SLEEP_LAYER = 2;
    static constexpr int DRESS_UP_LAYER = 15;
    static constexpr float CHEW_SECONDS = 1.0f;
    static constexpr float THANKS_SECONDS = 3.0f;
    static constexpr float HELD_ITEM_Z = -1.2f;
    static constexpr float POSE_SECONDS = 0.3f;  // a pose's move (content: the doll models' animations)
    static constexpr const char* THANKS_TEXT = "Thank you so much!";
    static constexpr int IDLE_TRACK = 1;
    static constexpr const char* IDLE_ANIMATION = "idle";
    // Anchors of _listPos for the sparkle.
    static constexpr int ANCHOR_HAIR = 0, ANCHOR_FACE = 1, ANCHOR_RIGHT_HAND = 3, ANCHOR_HEAD = 4;

    // The dress-up screen answers when a hat is chosen (it marks its result as a dress-up).
    static inline SingleHandler<> HatChosen;

    DollController();
    DollController(const DollController& other);

    // --- identity and look ---
    int IdDoll() const { return _idDoll; }
    int IdDress() const { return _idDress; }
    int IdHair() const { return _idHair; }
    int IdHairColor() const { return _idHairColor; }
    int IdHat() const { return _idHat; }
    int IdAccHand() const { return _idAccHand; }
    int IdEyes = 0;
    int IdLip() const { return _idLip; }
    int SetClothes = 0;  // the catalogue set dress-up offers; 7 also enables the bath sound

    // --- emotion ---
    int IdEmotion() const { return _idEmotion; }
    Configs::TYPE_EMOTION TypeEmotion() const { return _typeEmotion; }
    // Placement sets the emotion kind alone (seated, back to default after a drop).
    void SetTypeEmotionKind(Configs::TYPE_EMOTION type) { _typeEmotion = type; }

    // --- hands and posture ---
    Configs::TYPE_ANIM_DOLL TypeAnim() const { return _typeAnim; }
    void SetTypeAnim(Configs::TYPE_ANIM_DOLL v) { _typeAnim = v; }
    bool IsHoldedRightHand() const { return _isHoldedRightHand; }
    bool IsHoldedLeftHand() const { return _isHoldedLeftHand; }
    Item* ItemHoldingRight() const { return _itemHoldingRight.Get(); }
    Item* ItemHoldingLeft() const { return _itemHoldingLeft.Get(); }
    bool IsSit() const { return _isSit; }
    bool IsSleep() const { return _isSleep; }
    // A seat won over a bed it was carried across: it sits, and the lying place is forgotten
    // (it would lie down on that bed at its next release anywhere, and showed as asleep).
    void ForgetBed() { _isSleep = false; }
    bool IsStage() const { return _isStage; }
    void SetIsStage(bool v) { _isStage = v; }
    bool IsOnSleigh() const { return _isOnSleigh; }
    void SetIsOnSleigh(bool v) { _isOnSleigh = v; }
    bool IsOnTrain = false;
    bool IsDressUp() const { return _isDressUp; }
    bool IsBlock = false;  // a salon prop works on the doll: it ignores the pointer
    // Where the doll lies down when released over a bed (set by ChangeAnimSleep).
    engine::Vec3 TempPos() const { return _tempPos; }

    // --- parts of the template ---
    engine::Node* LeftHand() const { return _leftHand.Get(); }
    // The hand anchors (a template sets them; code that builds a doll by hand uses this).
    void SetHands(engine::Node* left, engine::Node* right) {
        _leftHand = left;
        _rightHand = right;
    }
    engine::Node* RightHand() const { return _rightHand.Get(); }
    engine::Node* Leg() const { return _leg.Get(); }
    engine::SkeletonAnimation* SkeletonModel() const;
    engine::SkeletonAnimation* SkeletonDressModel() const;
    engine::Node* SkeletonDress() const { return _skeletonDress.Get(); }
    CombineSpine* Combine() const;
    engine::Node* Canvas() const { return _canvas.Get(); }
    engine::TextRenderer* BubbleText() const { return _text.Get(); }
    engine::Node* HintHand() const { return _hand.Get(); }
    engine::Node* Chew() const { return _chew.Get(); }
    engine::ParticleSystem* SleepEffect() const { return _sleep.Get(); }
    engine::Node* AnchorPos(int index) const;

    // --- Item overrides ---
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    // Drawing order: a sleeping doll always lies at 2; both models and held items follow.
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
    // Press and release are the placement's (DollPlacement on this node; without one the
    // doll is dragged like any item). Contacts are ignored while riding a train.
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // Over the interface when the hit test finds more than one element.
    bool IsOverUI() override;

    // --- appearance ---
    void SetIdDress(int id);
    void SetIdHair(int id);
    void SetIdHat(int id);
    void SetIdAccHand(int id);
    // A dyed colour 0..3 (-1 is ignored).
    void UpdateHairColor(int idHairDrying);
    // A lipstick colour (-1 and a sleeping doll are ignored).
    void UpdateLip(int idLip);
    // Shows a hair in the skin without choosing it.
    void DisplayHair(int idHair);
    // Puts on a painted dress (35..99) from the games manager's painted-dress skeletons,
    // unless a dress-up is in progress; a catalogue or default dress reaches the skin.
    void UpdateDressDoll(int index);
    // A painted dress (id 35..): a copy of the dress template over the body.
    void CreateDress(const engine::Template& skeleton, int idDress);
    // The painted picture becomes the dress material's texture; the dress model takes the
    // material at the end of the frame.
    void DisplayDressCustom(int idDress);
    // Straight to the composer (the authoring tool).
    void SetDressForTool(int id);
    void SetHandForTool(int id);
    void SetHatForTool(int id);
    void SetHairForTool(int id);
    void ShowBlinkEffect(int index);

    // --- emotion ---
    void ChangeEmoj(int idEmoj);
    // TypeEmotion follows IdEmotion for 0, 1, 2, 3, 5 and 6.
    void SetTypeEmotion();
    void ChangeIdEmotion(int id);

    // --- hands and animation ---
    void SetAnimationModel(const std::string& name);
    void SetAnimationDress(const std::string& name);
    // The animation playing on the body's track 0 ("" without a model).
    std::string CurrentAnimation() const;
    // An item is offered to a hand (raised if free) / left a hand.
    void UpdateAnimation(bool isRightHand) { SetAnimDoll(isRightHand); }
    void UpdateAnimationIdle(bool isRightHand, const engine::Node* obj) { ChangeAnimExitItem(isRightHand, obj); }
    void SetAnimDoll(bool isRightHand);
    // `obj` is the leaving item's node, matched to the held items by identity.
    void ChangeAnimExitItem(bool isRightHand, const engine::Node* obj);
    void SetAnimSit(bool isSit);
    void SetAnimWhenSpawn();
    // Takes `item` into a free hand: true when it was taken. A busy hand takes nothing.
    bool HoldingItem(Item& item, bool rightHand);
    // While a room loads: the item goes into the hand anchor, which becomes busy.
    void HoldingItemWhenSpawn(Item& item, bool rightHand);
    void SetNoneHand(bool isRight);
    void DestroyAllAccHand();
    void SetIndexAccHand(int index);
    void SetAnimEat();
    void SetActiveChew();

    // --- posture (used by the placement checks) ---
    // Sits on / stands up from a seat; `seat` is the seat's node (its item's layer is kept).
    void ChangeAnimSit(bool isSit, const engine::Node* seat);
    // true: prepares to lie on the bed at `bedPos`; false: wakes up.
    void ChangeAnimSleep(bool isSleep, engine::Vec3 bedPos);
    // Released over a bed prepared by ChangeAnimSleep: lies down there asleep.
    void LieDown();
    int SeatLayer() const { return _seatLayer; }
    void SetOutStage();
    void SetOutGoRound();

    // --- data and dress-up ---
    // Copies the state of another doll (a room template's prototype or a live doll).
    void SetDataDoll(const DollController& doll);
    // Restores from a saved record.
    void SetDataDoll(const ItemData& item);
    void SetDataForDressUp();
    void SetIsDressUp(bool v) { _isDressUp = v; }
    // Applies the dress-up screen's result to the room doll.
    void UpdateChangeDressuUp(const DressUpChoice& choice);
    // A never-dressed doll asks for the dress-up screen.
    void DressUpForDoll();
    void HandTus(bool isActive);
    void SetActiveCanvas(bool isActive);
    void InActiveCanvas() { SetActiveCanvas(false); }
    void SetBubbleText(const std::string& text);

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
            .Field("_leg", &DollController::_leg)
            .Field("_blinkEff", &DollController::_blinkEff)
            .Field("_listPos", &DollController::_listPos)
            .Field("_skeletonModel", &DollController::_skeletonModel)
            .Field("_canvas", &DollController::_canvas)
            .Field("_text", &DollController::_text)
            .Field("_hand", &DollController::_hand)
            .Field("_chew", &DollController::_chew)
            .Field("_sleep", &DollController::_sleep)
            .Field("CombineSpine", &DollController::_combineSpine)
            .Method("ChangeEmoj", &DollController::ChangeEmoj)
            .Method("SetActiveChew", &DollController::SetActiveChew)
            .Method("InActiveCanvas", &DollController::InActiveCanvas);
    }

private:
    void RestoreHandState();
    // A hand the record calls busy whose item did not come back is freed (the accessory
    // keeps the right hand busy).
    void FreeHandsWithoutItems();
    void PlayLookSound(int id) const;
    // Step 1 of a look change: the face goes back to default unless the doll is on a stage
    // outside a dress-up.
    void ResetEmotionForLookChange();
    void ApplyHands(bool right, bool left, const char* standing, const char* sitting);
    void DropHeld(Item* item, int layer);
    // The hand anchor (the doll itself without one), and the common part of taking an item.
    engine::Node* HandAnchor(bool rightHand) const;
    void PutInHand(Item& item, bool rightHand, engine::Node& anchor);
    void WriteModelOrders();
    // The face for an emotion id (the table of ChangeEmoj, without the sparkle).
    void ShowFace(int idEmotion);
    void ShowDefaultFaceWithoutEmotion();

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
    bool _isSit = false;
    bool _isSleep = false;
    bool _isStage = false;
    bool _isOnSleigh = false;
    bool _isDressUp = false;
    engine::Vec3 _tempPos;
    // The layer of the seat the doll sat on while it is seated; -1 = none (standing up clears it).
    int _seatLayer = -1;
    engine::Ref<engine::Node> _leftHand;
    engine::Ref<engine::Node> _rightHand;
    engine::Ref<engine::Node> _leg;
    engine::TemplateRef _blinkEff;
    std::vector<engine::Ref<engine::Node>> _listPos;
    engine::Ref<engine::SkeletonAnimation> _skeletonModel;
    engine::Ref<engine::Node> _canvas;
    engine::Ref<engine::TextRenderer> _text;
    engine::Ref<engine::Node> _hand;
    engine::Ref<engine::Node> _chew;
    engine::Ref<engine::ParticleSystem> _sleep;
    engine::Ref<CombineSpine> _combineSpine;
    engine::Ref<Item> _itemHoldingRight;
    engine::Ref<Item> _itemHoldingLeft;
    engine::Ref<engine::Node> _skeletonDress;
    int _chewCall = 0;
    int _thanksCall = 0;
};
