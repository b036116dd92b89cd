#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "room/Item.h"

class DollController;

namespace engine {
class Collider2D;
struct PointerEvent;
}

// Where a let-go doll ends up: the doll's press and release, handed over by DollController
// to this component on the doll's node.
//
// A press on a doll that was never dressed up asks for the dress-up screen and nothing else.
// Otherwise the doll is picked up (a sleeping doll wakes) and, on release, the checks under
// it decide: a seat or ride under its centre (point), what its picture overlaps (box) and
// what is under its feet (foot point). It sits on sofas, chairs, seesaws and horses, lies
// down on the bed it was dragged onto, stands on stages, rides carousels, sleighs, carpets
// and train cabins, sits crying in cages, falls from walls, and otherwise stands at the
// layer its height and its neighbours give it.
class DollPlacement : public engine::ComponentT<DollPlacement> {
public:
    static constexpr int DRAG_LAYER = 200;
    static constexpr int WALL_LAYER = 3;
    static constexpr float CHAIR_LIFT = 0.25f;
    static constexpr float SEESAW_END = 2.0f;

    DollController* Doll() const;

    void OnPointerDown(const engine::PointerEvent& e);
    void OnPointerUp(const engine::PointerEvent& e);
    // A doll let go over a wall falls; where it comes to rest it settles as if let go there
    // (on the stage it fell onto, in the seat it landed in).
    void SettleWhereLanded();
    // The release steps, in order.
    void CheckRayCastHit();
    void CheckBounds();
    void CheckSitOrSleep();
    void CheckLayer();
    // `isFoot`: the point is the doll's foot point (seats under the feet seat it).
    void CheckRaycastFormLeg(engine::Vec3 point, bool isFoot = true);
    void CheckMaxlayer();
    // A standing doll's layer from its height alone (before the neighbours are looked at).
    static int LayerForHeight(float y);

    int IdChair() const { return idChair; }
    Item* ItemChair() const { return itemChair.Get(); }
    bool IsOnTable() const { return isOnTable; }

private:
    // The release checks proper: seat, ride, bed or the standing layer.
    void Settle(DollController& doll);
    void RememberSeat(Item& seat);
    void AttachTo(Item& seat);
    // Seats the doll on the seesaw whose collider `c` it was let go over (its end on the
    // doll's side); the doll sits once the seesaw has taken it.
    void SitOnSeesaw(const engine::Collider2D& c, Item& seesaw);
    // Adds the doll to the seat's children (true when it was not there yet).
    bool JoinChildren(Item& seat);
    // The room item a collider belongs to: its own node's or the nearest one above.
    static Item* ItemAbove(const engine::Collider2D& c);

    int idChair = -1;               // the seat or ride found at release; -1 at each press
    engine::Ref<Item> itemChair;    // that seat's item (for a cabin: the train)
    bool isOnTable = false;         // the feet are over a table and the doll is above it
};
