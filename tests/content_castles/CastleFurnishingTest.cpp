// Every castle's committed room is a furnished play-house: at least 30 things beside the room
// pieces, dolls, somewhere a doll sits or rides, things a doll holds and food it eats. What
// looks like castle 0's food or cups is food or a cup in every castle, and every cup is held.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr int CASTLES = 9;
constexpr int MIN_THINGS = 30;
constexpr int MIN_DOLLS = 2;
// Room pieces (backgrounds, floors, wall zones) are not things to play with.
const std::set<std::string> ROOM_PIECES = {"BG", "Ground", "Wall"};
// Where a doll let go sits, lies or rides.
const std::set<std::string> SEATS = {"Sofa", "Chair", "Seesaw", "Hourse", "Sleigh", "GoRound", "Carpet",
                                     "ChairMakeHair", "Bed"};

struct Furnishing {
    int things = 0, dolls = 0, seats = 0, held = 0, eaten = 0;
};

// The item kind ("Type") of a template: the field of its item component.
std::string ItemType(const json& node) {
    for (const auto& c : node.value("components", json::array()))
        if (c.contains("Type") && c["Type"].is_string()) return c["Type"];
    return "";
}

// The picture a template is drawn with ("" when none).
std::string Sprite(const json& node) {
    for (const auto& c : node.value("components", json::array()))
        if (c.value("class", "") == "SpriteRenderer" && c.contains("Sprite") && c["Sprite"].is_string())
            return c["Sprite"];
    return "";
}

// Calls `fn` with each item template of a castle's committed room, in room order.
void ForEachTemplate(int castle, const std::function<void(const json&)>& fn) {
    const fs::path folder = fs::path(PLAYHOUSE_CONTENT_DIR) / ("DataInRoom/DataRoom0" + std::to_string(castle));
    std::ifstream indexFile(folder / "index.json");
    const json index = json::parse(indexFile);
    for (const auto& name : index["templates"]) {
        std::ifstream in(folder / (name.get<std::string>() + ".json"));
        fn(json::parse(in));
    }
}

Furnishing Count(int castle) {
    Furnishing f;
    ForEachTemplate(castle, [&](const json& node) {
        const std::string tag = node.value("tag", "Untagged");
        if (ROOM_PIECES.count(tag)) return;
        ++f.things;
        const std::string type = ItemType(node);
        f.dolls += type == "DOLL";
        f.seats += SEATS.count(tag) > 0;
        // Make-up and dyes are held in a hand as well.
        f.held += type == "HOLDABLE" || type == "LIPTICK" || type == "DYING";
        f.eaten += type == "EATABLE";
    });
    return f;
}

// Castle 0's pictures of things to eat or hold, with their kind: the same picture in another
// castle promises a child the same thing.
const std::map<std::string, std::string>& KindsByPicture() {
    static const std::map<std::string, std::string> kinds = [] {
        std::map<std::string, std::string> out;
        ForEachTemplate(0, [&](const json& node) {
            const std::string type = ItemType(node);
            if (type == "EATABLE" || type == "HOLDABLE") out[Sprite(node)] = type;
        });
        return out;
    }();
    return kinds;
}

class CastleFurnishingTest : public ::testing::TestWithParam<int> {};

TEST_P(CastleFurnishingTest, HasThingsDollsSeatsAndThingsToHoldAndEat) {
    const int castle = GetParam();
    const Furnishing f = Count(castle);
    EXPECT_GE(f.things, MIN_THINGS);
    EXPECT_GE(f.dolls, MIN_DOLLS);
    EXPECT_GE(f.seats, 1);
    EXPECT_GE(f.held, 1);
    EXPECT_GE(f.eaten, 1);
}

TEST_P(CastleFurnishingTest, FoodAndCupsThatLookLikeCastleZerosCanBeEatenAndHeldAndEveryCupIsHeld) {
    ASSERT_FALSE(KindsByPicture().empty()) << "castle 0 has food and cups";
    ForEachTemplate(GetParam(), [](const json& node) {
        const std::string name = node.value("name", "");
        const std::string type = ItemType(node);
        const auto kind = KindsByPicture().find(Sprite(node));
        if (kind != KindsByPicture().end()) EXPECT_EQ(type, kind->second) << name << " looks like " << kind->first;
        if (node.value("tag", "") == "TeaCup") EXPECT_EQ(type, "HOLDABLE") << name << " is a cup";
    });
}

INSTANTIATE_TEST_SUITE_P(Castle, CastleFurnishingTest, ::testing::Range(0, CASTLES));

}  // namespace
