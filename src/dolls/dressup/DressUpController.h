#pragma once
#include <vector>

#include "core/Singleton.h"
#include "dolls/DressUpChoice.h"
#include "dolls/dressup/ItemSO.h"
#include "engine/scene/Node.h"

namespace engine {
template <class T> class ClassBuilder;
}
class DollController;
class Item;

// The dress-up stage: copies of the room's dolls, the doll being dressed and what was chosen
// for it. The room's dolls are never touched here; the result goes back to the room doll
// through ResultFor when the screen is left.
//
// Invariants: ListDolls holds copies made from _sourceDolls, in the same order, and only
// copies (children of this node); a rebuild destroys the old copies first. The result
// carries only the parts chosen in this visit (_chosen), so a step that captured nothing
// leaves the room doll's look as it was.
class DressUpController : public Singleton<DressUpController> {
public:
    static constexpr const char* MOVE_CAMERA = "MoveCamera";
    static constexpr float MOVE_CAMERA_SECONDS = 1.0f;
    static constexpr float STAGE_Y = -2.25f;
    static constexpr const char* STAGE_TEMPLATE = "Prefabs/DressUp/DressUpStage";

    // The stage, made from its template the first time it is needed; none during shutdown.
    static DressUpController* Ensure();

    int IndexDoll = 0;                               // index of the copy in view
    std::vector<engine::Ref<DollController>> ListDolls;  // the copies on the stage
    engine::Ref<DollController> SelectedDoll;        // the copy being dressed
    int IdDress = 0, IdHair = 0, IdAccHand = 0, IdHat = 0, IdColorHair = 0;
    bool IsDressUp = false;  // the player got far enough for the doll to count as dressed up
    int IndexStep = 0;

    // Copies every room doll onto the stage, ready (hidden, hands empty, layer 15). False,
    // with nothing changed, for an absent or empty list.
    bool SetListDollInRoom(const std::vector<engine::Ref<Item>>* list);
    // Copies every room doll, hidden, hands emptied (the way in for one chosen doll).
    void SetListDoll(const std::vector<engine::Ref<Item>>& list);
    // The copies no longer match these room dolls (a doll came or went, a copy is gone).
    bool IsStale(const std::vector<engine::Ref<Item>>& roomDolls) const;
    // Selects the copy of the room doll whose IdDoll is idDoll and readies it on the stage.
    bool SetDataForDollSelected(int idDoll);
    // Selects copy `index` (0 when out of range); false when there is no copy at all.
    bool SetSelectedDoll(int index);
    // Rebuilds the copies from the games manager's dolls when they are stale.
    void CheckNullDoll();
    // Shows copy `index` and hides its neighbours (never the copy itself).
    void SetActiveDoll(int index);
    // Puts an item on the selected copy, by its catalogue's slot.
    void SetDressUpPreviewItem(const ItemSO& item);
    void SetHairColor(int index);
    void SetUpCamera(bool isComplete, int indexStep);
    // Reads the chosen parts back from the selected copy's composer.
    void SaveData();
    // What the room doll receives: the parts chosen in this visit, its own look for the rest.
    DressUpChoice ResultFor(const DollController& roomDoll) const;
    // The IdDoll of the doll that was dressed, or -1.
    int ResultIdDoll() const { return _resultIdDoll; }
    // Forgets the choices of an earlier visit.
    void BeginVisit();
    void DeleteAllDoll();
    void KillDotween();
    void SetActiveBlink(bool isActive);
    void SetActiveStage(bool isActive);
    void SetDataDressUp(bool isActive);

    // The position in `list` of the doll whose IdDoll is idDoll; else idDoll itself when it
    // is a valid index; else -1.
    static int IndexOfDoll(const std::vector<engine::Ref<Item>>& list, int idDoll);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<DressUpController>& c);

private:
    DollController* CopyOf(DollController& roomDoll);
    void DestroyCopies();

    engine::Ref<engine::Node> _stage;
    engine::Ref<engine::Node> _dataDressUp;
    engine::Ref<engine::Node> _blinkEff;
    std::vector<engine::Ref<Item>> _sourceDolls;
    struct Chosen {
        bool Dress = false, Hair = false, Hat = false, AccHand = false, Color = false;
    } _chosen;
    int _resultIdDoll = -1;
};
