// Damaged and hand-edited room files of castle 0: each loads quickly into a whole room that
// looks like the template where the file is wrong and like the file everywhere else.
#include <fstream>
#include <functional>
#include <limits>
#include <map>

#include "Room00Session.h"
#include "engine/store/Files.h"
#include "room/ItemLayers.h"
#include "room/RoomSaveFile.h"

namespace {

// Takes what an untouched room saves as the baseline; each test then damages a copy of those
// records or their text, writes it as the save file, reopens the room and compares with the
// baseline. One index serves as a record's place in `clean`, as the value stored in IdParent and
// as the place in ListItems, so the order of the records must not change between the two.
class Room00DamagedFileTest : public Room00Session {
protected:
    void SetUp() override {
        Room00Session::SetUp();
        Room& room = Open();
        // The get() waits for the save to end, so the file is complete before it is read back on
        // the next line.
        ASSERT_TRUE(room.SaveAllData().get());
        clean = RoomSaveFile::Parse(*engine::Files::ReadFile(SaveFile()))->AllStoredData;
        for (size_t i = 0; i < clean.size(); ++i) ids[clean[i].Name] = static_cast<int>(i);
        // The baseline room is let go here, so that a test's own Open() builds its room from the
        // file that test wrote.
        manager->ResetRoomParent();
    }
    int Id(const std::string& name) const { return ids.at(name); }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // Open() reads it.
    void WriteFile(const std::string& text) const { std::ofstream(SaveFile(), std::ios::trunc) << text; }
    std::vector<float> PositionOf(const Room& room, const std::string& name) const {
        const engine::Vec3 p = room.ListItems[Id(name)]->GetNode().Position();
        return {p.x, p.y, p.z};
    }
    static void ExpectNear(const std::vector<float>& a, const std::vector<float>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k], b[k], 1e-3) << "axis " << k;
    }

    std::vector<ItemData> clean;  // what a fresh room saves: the templates' values
    std::map<std::string, int> ids;
};

TEST_F(Room00DamagedFileTest, EachDamageFallsBackToTheTemplateAndKeepsTheRest) {
    // The trailing underscores keep these names apart from the standard INT_MIN and INT_MAX
    // macros.
    constexpr int INT_MIN_ = std::numeric_limits<int>::min(), INT_MAX_ = std::numeric_limits<int>::max();
    // Damage edits a copy of the baseline records; Check looks at the reopened room and may be
    // null, which leaves only the checks the loop makes for every case.
    struct Case {
        const char* What;
        std::function<void(std::vector<ItemData>&)> Damage;
        std::function<void(const Room&)> Check;
    };
    const std::vector<Case> cases = {
        {"a parent that names no item", [&](auto& r) { r[Id("Teddy")].IdParent = 999; },
         [&](const Room& room) { EXPECT_EQ(room.ListItems[Id("Teddy")]->IdParent, Id("Sofa")); }},
        {"a parent that is the item itself", [&](auto& r) { r[Id("Teddy")].IdParent = Id("Teddy"); },
         [&](const Room& room) { EXPECT_EQ(room.ListItems[Id("Teddy")]->IdParent, Id("Sofa")); }},
        {"a parent cycle through a child", [&](auto& r) { r[Id("Table02")].IdParent = Id("Cake"); },
         [&](const Room& room) {
             // Cake lies on Plate01 and Plate01 on Table02, so hanging Table02 on Cake closes a
             // ring of three. Only the damaged link may be cut; the two sound ones stay.
             EXPECT_EQ(room.ListItems[Id("Table02")]->IdParent, Item::NO_ID);
             EXPECT_EQ(room.ListItems[Id("Plate01")]->IdParent, Id("Table02"));
             EXPECT_EQ(room.ListItems[Id("Cake")]->IdParent, Id("Plate01"));
         }},
        {"parents that can hold nothing",
         [&](auto& r) {
             // These ids do name existing items, so a check of the id's range alone would let them
             // through.
             r[Id("Teddy")].IdParent = Id("BG_Floor0");
             r[Id("Ball")].IdParent = Id("BG_Ground0");
             r[Id("Book01")].IdParent = Id("BG_Wall1");
         },
         [&](const Room& room) {
             EXPECT_EQ(room.ListItems[Id("Teddy")]->IdParent, Id("Sofa"));
             EXPECT_EQ(room.ListItems[Id("Ball")]->IdParent, Id("Basket"));
             EXPECT_EQ(room.ListItems[Id("Book01")]->IdParent, Id("Shelf02"));
         }},
        {"every record's parent wrong",
         [&](auto& r) {
             // Each record names the next and the last names record 0: one cycle through the whole
             // room.
             for (size_t i = 0; i < r.size(); ++i) r[i].IdParent = static_cast<int>((i + 1) % r.size());
         },
         nullptr},
        {"every record's parent the last one", [&](auto& r) { for (auto& x : r) x.IdParent = int(r.size()) - 1; },
         nullptr},
        {"layers at both ends",
         [&](auto& r) {
             r[Id("Ball")].LayerId = INT_MIN_;
             r[Id("Sofa")].LayerId = INT_MAX_;
             r[Id("Basket")].LayerId = INT_MIN_;
         },
         [&](const Room& room) {
             // Goes over the whole list, since an extreme layer could also spread to items whose
             // own records were sound.
             for (const auto& ref : room.ListItems) {
                 EXPECT_GE(ref->IndexLayer, ItemLayers::MIN_STORED_LAYER - 50) << ref->GetNode().Name();
                 EXPECT_LE(ref->IndexLayer, ItemLayers::DRAG_LAYER + 50) << ref->GetNode().Name();
             }
         }},
        {"sizes and places no room has",
         [&](auto& r) {
             // 1e30 still fits in a float and is finite, so a test for infinity alone would not
             // catch it.
             r[Id("Sofa")].Scale = {1e30f, 1e30f, 1};
             r[Id("Bed")].Scale = {0, 0, 0};
             r[Id("Vase")].Position = {1e30f, 1e30f, 0};
             r[Id("Clock")].Position = {0, 0, -1e30f};
         },
         [&](const Room& room) {
             const engine::Vec3 s = room.ListItems[Id("Sofa")]->GetNode().LocalScale();
             ExpectNear({s.x, s.y, s.z}, clean[Id("Sofa")].Scale);
             const engine::Vec3 b = room.ListItems[Id("Bed")]->GetNode().LocalScale();
             ExpectNear({b.x, b.y, b.z}, clean[Id("Bed")].Scale);
             ExpectNear(PositionOf(room, "Vase"), clean[Id("Vase")].Position);
             ExpectNear(PositionOf(room, "Clock"), clean[Id("Clock")].Position);
         }},
        {"a sofa lost far below the floor with its teddy",
         [&](auto& r) {
             // The teddy is moved along with the sofa, 0.7 above it, so the two still agree with
             // each other and only their place in the room is wrong.
             r[Id("Sofa")].Position[1] = -121;
             r[Id("Teddy")].Position[1] = -120.3f;
         },
         [&](const Room& room) {
             ExpectNear(PositionOf(room, "Sofa"), clean[Id("Sofa")].Position);
             ExpectNear(PositionOf(room, "Teddy"), clean[Id("Teddy")].Position);
             EXPECT_EQ(room.ListItems[Id("Teddy")]->IdParent, Id("Sofa"));
         }},
        {"a toy saved just under the floor", [&](auto& r) { r[Id("Blocks")].Position[1] = -6.2f; },
         [&](const Room& room) {
             const Item& blocks = *room.ListItems[Id("Blocks")];
             // Height is judged by the picture's lower edge, not by the stored position.
             EXPECT_NEAR(blocks.SpriteBounds().yMin, -4.5f, 0.1f) << "standing on the floor again";
             EXPECT_NEAR(blocks.GetNode().Position().x, clean[Id("Blocks")].Position[0], 1e-3);
         }},
        {"ids out of range and repeated",
         [&](auto& r) {
             r[3].Id = INT_MAX_;
             r[4].Id = 3;
             r[5].Id = -7;
         },
         [&](const Room& room) {
             // Whatever Id a record claims, an item's id must equal its index, because parents are
             // looked up by it.
             for (size_t i = 0; i < room.ListItems.size(); ++i) EXPECT_EQ(room.ListItems[i]->Id(), int(i));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto records = clean;
        // Set before Damage runs, so the move must survive even in the cases that also spoil this
        // record's parent.
        records[Id("ToyCar")].Position = {-1.0f, -4.97f, 0};  // a sound change of the player's: kept
        c.Damage(records);
        WriteFile(RoomSaveFile::Serialize(AllData{records}));
        Room& room = Open();
        // Time for anything left without support to fall, so that ExpectWhole judges the room at
        // rest.
        Frames(60);
        ExpectWhole(room);
        EXPECT_FALSE(std::filesystem::exists(SaveFile().string() + ".corrupt")) << "the file was used, not refused";
        ExpectNear(PositionOf(room, "ToyCar"), {-1.0f, -4.97f, 0});
        if (c.Check) c.Check(room);
        manager->ResetRoomParent();
    }
}

// Numbers beyond a float (1e300) read back as infinite: such places and sizes are refused too.
TEST_F(Room00DamagedFileTest, NumbersBeyondAFloatAreRefused) {
    std::string text = RoomSaveFile::Serialize(AllData{clean});
    const std::string position = "\"Position\": [";
    // The search starts at Vase's name, so it finds the first Position after it; if either text is
    // missing the result is npos and the test stops below.
    const size_t at = text.find(position, text.find("\"Name\": \"Vase\""));
    ASSERT_NE(at, std::string::npos);
    // Done in the text because a record's floats cannot hold 1e300. The old numbers move into an
    // unknown key and the JSON stays well formed: [1, 2, 0] becomes [1e300, -1e300, 0], "Ignored":
    // [1, 2, 0].
    text.insert(at + position.size(), "1e300, -1e300, 0], \"Ignored\": [");
    WriteFile(text);
    Room& room = Open();
    ExpectWhole(room);
    ExpectNear(PositionOf(room, "Vase"), clean[Id("Vase")].Position);
}

}  // namespace
