#include <vector>

#include "RoomFixture.h"
#include "room/ItemData.h"
#include "room/Room.h"

namespace {

// A kind of item the room has never heard of: all it saves of its own is its colour, kept in
// a record member no other kind of this test uses, and it keeps a list of its own in the
// manager (standing in for the dolls list).
class PaintPot : public engine::ComponentT<PaintPot, Item> {
public:
    int Colour = 0;
    int Copied = 0;
    static inline std::vector<PaintPot*> Joined;

    void CopyKindFromTemplate(const Item& prototype) override {
        auto* source = dynamic_cast<const PaintPot*>(&prototype);
        Colour = source ? source->Colour : Colour;
        ++Copied;
    }
    void ReadKindRecord(const ItemData& record) override { Colour = record.StepFlour; }
    void WriteKindRecord(ItemData& record) const override { record.StepFlour = Colour; }
    void JoinManagerLists(GamesManager&) override { Joined.push_back(this); }
};

class ItemKindHooksTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        PaintPot::Joined.clear();
        room = world->CreateNode("Room")->AddComponent<Room>();
    }
    Room* room = nullptr;
};

TEST_F(ItemKindHooksTest, ANewKindSavesAndRestoresItsOwnStateThroughTheRoomAlone) {
    auto* pot = MakeItem<PaintPot>("Pot", {0, 1, 0}, 1);
    pot->Colour = 3;
    ItemData record = Room::BuildRecord(*pot);
    EXPECT_EQ(record.StepFlour, 3) << "the room writes the kind's own member";
    EXPECT_EQ(record.Name, "Pot");

    auto* restored = MakeItem<PaintPot>("Pot", {0, 1, 0}, 1);
    room->SetDataFromJson(*restored, record);
    EXPECT_EQ(restored->Colour, 3);
    ASSERT_EQ(PaintPot::Joined.size(), 1u);
    EXPECT_EQ(PaintPot::Joined[0], restored) << "a restored item joins the manager's lists";

    // From a template: the prototype's colour, or its own when the template holds another class.
    PaintPot prototype;
    prototype.Colour = 5;
    auto* fresh = MakeItem<PaintPot>("Pot", {0, 1, 0}, 1);
    room->SetDataFromTemplate(*fresh, &prototype);
    EXPECT_EQ(fresh->Colour, 5);
    Item plain;
    fresh->Colour = 2;
    room->SetDataFromTemplate(*fresh, &plain);
    EXPECT_EQ(fresh->Colour, 2);
    room->SetDataFromTemplate(*fresh, nullptr);
    EXPECT_EQ(fresh->Colour, 2);
    EXPECT_EQ(fresh->Copied, 3);
    EXPECT_EQ(PaintPot::Joined.size(), 4u);
}

TEST_F(ItemKindHooksTest, APlainItemWritesOnlyWhatEveryItemKeeps) {
    Item* box = MakeItem("Box", {1, 2, 0}, 1);
    box->IdParent = 4;
    const ItemData record = Room::BuildRecord(*box);
    ItemData expected;
    expected.Id = box->Id();
    expected.Type = box->Type;
    expected.Name = "Box";
    expected.Position = {1, 2, 0};
    expected.Scale = {1, 1, 1};
    expected.LayerId = box->IndexLayer;
    expected.IsDrag = true;
    expected.Level = 1;
    expected.IdParent = 4;
    EXPECT_EQ(record, expected);
}

}  // namespace
