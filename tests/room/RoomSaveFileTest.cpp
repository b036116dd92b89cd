/*
 * Checks the room's save text in both directions: records go out through Serialize and come back
 * through Parse. The layout is pinned by member order, indentation and start values, and the
 * directly written text is compared with a dump of the JSON tree that ToJson builds from the same
 * records. Reading is lenient about single members, which fall back to their start values, but
 * strict about the structure around them, where Parse gives no data and fills in the error text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "room/RoomSaveFile.h"

namespace {

// The order matters as much as the names: the written keys are compared with this list one by one,
// so a member added to the record needs its place here too.
const std::vector<std::string> MEMBER_ORDER = {
    "Id", "Type", "Name", "Position", "Scale", "Rotation", "LayerId", "IsDrag", "IdLipTick", "IdDying",
    "IdHairColor", "Level", "Type_Emotion", "Type_Anim", "IdHat", "IdEyes", "IsHoldedRight", "IsHoldedLeft",
    "IsDollHolding", "IdAccHand", "IsEatable", "IdEmotion", "IdDress", "IsHolding", "IsRightHand",
    "IdDollHolder", "IdDoll", "IdParent", "IsDestroy", "IsDressUp", "IsStage", "IdSpriteFlour", "StepFlour",
    "StepEgg", "IsMoveTrain", "IsOnTrain"};

TEST(RoomSaveFileTest, WrittenFileListsEveryMemberInOrderAndIndents) {
    AllData data;
    data.AllStoredData.emplace_back();
    const std::string text = RoomSaveFile::Serialize(data);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("{\n    \"AllStoredData\": [", 0), 0u) << text.substr(0, 40);
    // The ordered variant keeps keys as they stand in the text; the library's default type sorts
    // them, which would hide a wrong order.
    auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto& [k, v] : json["AllStoredData"][0].items()) keys.push_back(k);
    EXPECT_EQ(keys, MEMBER_ORDER);
}

TEST(RoomSaveFileTest, NewRecordStartsWithIdsAtMinusOneAndEmptyLists) {
    const auto j = RoomSaveFile::RecordToJson(ItemData{});
    // Zero cannot stand for "none" in these members, since 0 is an id that records do carry, as in
    // the compact file below.
    for (const char* id : {"Id", "LayerId", "IdLipTick", "IdDying", "IdEmotion", "IdDress", "IdDollHolder", "IdDoll",
                           "IdParent"})
        EXPECT_EQ(j[id], -1) << id;
    for (const char* zero : {"IdHairColor", "Level", "IdHat", "IdEyes", "IdAccHand", "StepEgg", "Type_Emotion"})
        EXPECT_EQ(j[zero], 0) << zero;
    EXPECT_TRUE(j["Rotation"].is_array() && j["Rotation"].empty());
    EXPECT_EQ(j["IsDestroy"], false);
}

TEST(RoomSaveFileTest, EveryFieldSurvivesWriteAndRead) {
    ItemData r;
    // Values away from the start values are what give the test its force: an IdParent lost on the
    // way would come back as -1 instead of 11. The name adds quotes to escape and a letter outside
    // ASCII.
    r.Id = 3; r.Type = Configs::ITEM_DATA_TYPE::DOLL; r.Name = "Doll \"Mia\" ü";
    r.Position = {0.1f, -2.5f, -1}; r.Scale = {1.1f, 1.1f, 1}; r.Rotation = {0, 0, -345.5f};
    r.LayerId = 61; r.IsDrag = true; r.IdLipTick = 4; r.IdDying = 5; r.IdHairColor = 2; r.Level = 1;
    r.Type_Emotion = Configs::TYPE_EMOTION::SLEEP; r.Type_Anim = Configs::TYPE_ANIM_DOLL::ALL_HAND; r.IdHat = 6;
    r.IdEyes = 7; r.IsHoldedRight = true; r.IsHoldedLeft = true; r.IsDollHolding = true; r.IdAccHand = 8;
    r.IsEatable = true; r.IdEmotion = 4; r.IdDress = 37; r.IsHolding = true; r.IsRightHand = true;
    r.IdDollHolder = 9; r.IdDoll = 10; r.IdParent = 11; r.IsDressUp = true; r.IsStage = true;
    r.IdSpriteFlour = 12; r.StepFlour = 13; r.StepEgg = 14; r.IsMoveTrain = true; r.IsOnTrain = true;
    AllData data;
    // The fresh second record takes empty lists and start values through the same round trip, and
    // shows that records keep their order.
    data.AllStoredData = {r, ItemData{}};
    auto back = RoomSaveFile::Parse(RoomSaveFile::Serialize(data));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, data);
    // Widened to double, 0.1f would print as 0.10000000149011612; finding "0.1," shows that the
    // shortest form for a float was used.
    EXPECT_NE(RoomSaveFile::Serialize(data).find("0.1,"), std::string::npos) << "floats written shortest";
}

// The text is written straight from the records; it must be the very bytes the JSON library
// dumps from the same records, for the values whose form is easy to get wrong.
TEST(RoomSaveFileTest, WrittenTextIsTheJsonLibrarysDumpByteForByte) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<ItemData> records;
    };
    // The id also sets IsDrag by its parity, so both true and false get written: ids 0 and 2 give
    // true, 1 and 3 give false, and the smallest int32, being even, gives true.
    auto record = [](std::string name, std::vector<float> position, int32_t id) {
        ItemData r;
        r.Id = id;
        r.Name = std::move(name);
        r.Position = std::move(position);
        r.Scale = {1, 1, 1};
        r.Type_Emotion = Configs::TYPE_EMOTION::SLEEP;
        r.IsDrag = id % 2 == 0;
        return r;
    };
    // Number forms that are easy to miss include the sign of -0.0, the smallest subnormal float
    // (1e-45) and infinity or NaN, which JSON cannot express and the library dumps as null. In
    // names, control characters up to 0x1f need escaping while 0x7f does not.
    const std::vector<Case> cases = {
        {"no records", {}},
        {"a fresh record (empty lists)", {ItemData{}}},
        {"whole, tiny, huge and negative floats",
         {record("Doll", {1, -0.0f, 0.1f, 1e-5f, 123456789.0f, 3.4e38f, -1.17549435e-38f, 1e-45f, 1e16f, 1e15f}, 0)}},
        {"floats that are not finite", {record("Sofa", {inf, -inf, std::nanf("")}, 1)}},
        {"whole-number extremes", {record("x", {2.5f}, std::numeric_limits<int32_t>::min()),
                                   record("y", {}, std::numeric_limits<int32_t>::max())}},
        {"names to escape", {record("a \"quoted\" \\ back\tslash\n\x01\x1f\x7f", {0}, 2)}},
        {"names in UTF-8", {record("Doll \"Mia\" \u00fc \u732b", {0.5f}, 3)}},
    };
    for (const Case& c : cases) {
        AllData data;
        data.AllStoredData = c.records;
        EXPECT_EQ(RoomSaveFile::Serialize(data), RoomSaveFile::ToJson(data).dump(RoomSaveFile::INDENT)) << c.what;
    }
}

TEST(RoomSaveFileTest, CompactFileOfAnotherBuildLoads) {
    // Integers as 1.0 and 1e0, no whitespace, members missing (start values) and unknown (ignored).
    const std::string text =
        R"({"AllStoredData":[{"Id":0.0,"Type":0,"Name":"Doll","Position":[1,2.5,-1e0],"Scale":[1,1,1],)"
        R"("LayerId":6.0E1,"IsDrag":true,"IdDress":3.0,"Type_Emotion":4.0,"Extra":"x"},{"Id":1}]})";
    std::string error;
    auto data = RoomSaveFile::Parse(text, &error);
    ASSERT_TRUE(data) << error;
    ASSERT_EQ(data->AllStoredData.size(), 2u);
    const ItemData& d = data->AllStoredData[0];
    // Written as 6.0E1 in the text: a number with a fraction or exponent is accepted for an
    // integer member as long as its value is whole.
    EXPECT_EQ(d.LayerId, 60);
    EXPECT_EQ(d.IdDress, 3);
    EXPECT_EQ(d.Type_Emotion, Configs::TYPE_EMOTION::SLEEP);
    EXPECT_EQ(d.Position, (std::vector<float>{1, 2.5f, -1}));
    EXPECT_EQ(d.IdParent, -1) << "missing member keeps its start value";
    EXPECT_EQ(d.IdDoll, -1);
    EXPECT_EQ(data->AllStoredData[1].Id, 1);
}

TEST(RoomSaveFileTest, BadMembersKeepStartValuesBadStructureIsRefused) {
    // One bad element spoils its whole list, so Position stays empty rather than becoming [1, 2].
    // IdParent comes after the bad members and must still be read.
    auto data = RoomSaveFile::Parse(R"({"AllStoredData":[{"LayerId":1.5,"IsDrag":"yes","Position":[1,"a",2],"IdParent":4}]})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->AllStoredData[0].LayerId, -1);
    EXPECT_FALSE(data->AllStoredData[0].IsDrag);
    EXPECT_TRUE(data->AllStoredData[0].Position.empty());
    EXPECT_EQ(data->AllStoredData[0].IdParent, 4);

    // The refused texts range from an empty file and a missing or mistyped list to a record that
    // is no object and text after the end. The last entry is the exception: its structure is
    // sound, but its id is beyond the int32 maximum of 2147483647.
    for (const char* bad : {"", "{", "[]", "{\"AllStoredData\":{}}", "{\"Other\":[]}", "{\"AllStoredData\":[1]}",
                            "{\"AllStoredData\":[{}]} trailing", "{\"AllStoredData\":[{\"Id\":99999999999}]}"}) {
        // Fresh for each text, so a message left by an earlier refusal cannot satisfy the check
        // that an error was given.
        std::string error;
        auto parsed = RoomSaveFile::Parse(bad, &error);
        if (std::string(bad).find("99999999999") != std::string::npos) {
            ASSERT_TRUE(parsed) << "an out-of-range id is a bad member, not a bad file";
            EXPECT_EQ(parsed->AllStoredData[0].Id, -1);
            continue;
        }
        EXPECT_FALSE(parsed) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
