#pragma once
#include "room/Item.h"

class DollController;
struct ItemData;

namespace engine {
class Collider2D;
}

// Base of the objects a doll can hold: food, drinks, toys, a wand, a comb, lipsticks, dyes.
//
// Dragged over a doll's free hand it is offered (the doll raises that hand); let go over a
// hand it is taken into that hand; picked up again it leaves the hand at once. A hand is
// busy only while something is really in it: an offer that is withdrawn, refused or never
// taken lowers the hand again and leaves nothing busy behind. Hands are matched by the
// collider touched ("RightHand", "LeftHand") and held things by identity.
//
// Saved with the room: IsHolding, IsRightHand, IdDollHolder; a held thing goes back into its
// holder's hand when the room loads (the holder must be restored first).
//
// Things of type ITEM or DRAGABLE never enter a hand, whatever their class.
class ItemHoldable : public engine::ComponentT<ItemHoldable, Item> {
public:
    static constexpr float DRAG_SCALE = 1.2f;
    static constexpr float TILT_DYE = 45, TILT_TEAPOT = -45;
    static constexpr float DROP_DISTANCE = 2, DROP_SECONDS = 0.5f;

    bool IsHolding = false;
    bool IsRightHand = false;
    int IdDollHolder = -1;

    DollController* CurrentDoll() const;

    // Saved in the hand of `doll` but restored before it (its template comes first): goes
    // into that hand now. Nothing for another doll, an item not held or already placed.
    void RestoreIntoHandOf(DollController& doll);

    // The three holder fields into a record.
    void WriteHolderRecord(ItemData& record) const;
    // A held thing saves its holder; its kinds add their own members.
    void WriteKindRecord(ItemData& record) const override { WriteHolderRecord(record); }

    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    // Takes the item into a doll's hand it overlaps (run on release).
    virtual void CheckHoldItem();
    // The doll lets it go: it falls DROP_DISTANCE in DROP_SECONDS into the room, drawn at
    // layer - 2, held by no one and hung on nothing (IdParent -1). `item` is this item
    // (the call reads as the doll's "drop what I hold").
    void DropAccHand(Item& item, int layer);
    // Whether this kind of thing can go into a hand at all (not ITEM or DRAGABLE).
    bool CanBeHeld() const;

    // The doll a hand, lip or hair collider belongs to (its nearest ancestor doll), or null.
    static DollController* DollOf(const engine::Collider2D& part);

    template <class B> static void Describe(B& c) {
        c.template Base<Item>()
            .Field("IsHolding", &ItemHoldable::IsHolding)
            .Field("IsRightHand", &ItemHoldable::IsRightHand)
            .Field("IdDollHolder", &ItemHoldable::IdDollHolder);
    }

protected:
    // Copies the holder fields and, when held, hands the item to its doll among the dolls
    // restored so far (a holder restored later leaves it free).
    void RestoreHolder(bool isHolding, bool isRightHand, int idDollHolder);
    // The teapot's steam (its own class shows and hides it); nothing for other things.
    virtual void ShowSteam(bool isShown) { (void)isShown; }
    // Lowers the hand of `_currentDoll` this item was offered to, unless something is in it.
    void WithdrawOffer();
    // Leaves any hand: held by no one.
    void ClearHolder();

    engine::Ref<DollController> _currentDoll;
    bool isDone = false;  // already taken during the current release
};
