#include "RoomFixture.h"
#include "engine/content/Registry.h"
#include "room/ItemStateCompanion.h"
#include "room/Room.h"
#include "room/RoomAutomation.h"

namespace {

// A reacting thing with one field worth showing: whether it is open.
class Lid : public engine::ComponentT<Lid>, public ItemStateCompanion {
public:
    bool Open = false;
    void DumpState(nlohmann::ordered_json& out) const override { out["open"] = Open; }
};

class RoomDumpPropTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        PLAYHOUSE_REGISTER_COMPONENT(Lid);
        room = world->CreateNode("Room")->AddComponent<Room>();
    }
    Room* room = nullptr;
};

TEST_F(RoomDumpPropTest, APropsStateIsShownUnderItsItemOnlyWhereItHasOne) {
    Item* chest = MakeItem("Chest", {0, 1, 0}, 1);
    // The lid sits on a part of the chest, not on the chest's own node.
    world->CreateNode("LidPart", &chest->GetNode())->AddComponent<Lid>()->Open = true;
    Item* plain = MakeItem("Cup", {1, 1, 0}, 1);
    // A box inside the chest is an item of its own: its state is not the chest's.
    Item* inner = MakeItem("Box", {0, 1, 0}, 1);
    inner->GetNode().SetParent(&chest->GetNode());
    inner->GetNode().AddComponent<Lid>();
    room->ListItems = {engine::Ref<Item>(chest), engine::Ref<Item>(plain), engine::Ref<Item>(inner)};

    const auto dump = RoomAutomation::DumpRoom(*room);
    ASSERT_EQ(dump["items"].size(), 3u);
    EXPECT_EQ(dump["items"][0]["prop"], (nlohmann::ordered_json{{"class", "Lid"}, {"open", true}}));
    EXPECT_FALSE(dump["items"][1].contains("prop")) << "an item with nothing of its own shows no prop";
    EXPECT_EQ(dump["items"][2]["prop"]["open"], false);
}

}  // namespace
