// Every castle's committed room is a furnished play-house: at least 30 things beside the room
// pieces, dolls, somewhere a doll sits or rides, things a doll holds and food it eats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

Furnishing Count(int castle) {
    Furnishing f;
    const fs::path folder = fs::path(PLAYHOUSE_CONTENT_DIR) / ("DataInRoom/DataRoom0" + std::to_string(castle));
    std::ifstream indexFile(folder / "index.json");
    const json index = json::parse(indexFile);
    for (const auto& name : index["templates"]) {
        std::ifstream in(folder / (name.get<std::string>() + ".json"));
        const json node = json::parse(in);
        const std::string tag = node.value("tag", "Untagged");
        if (ROOM_PIECES.count(tag)) continue;
        ++f.things;
        const std::string type = ItemType(node);
        f.dolls += type == "DOLL";
        f.seats += SEATS.count(tag) > 0;
        // Make-up and dyes are held in a hand as well.
        f.held += type == "HOLDABLE" || type == "LIPTICK" || type == "DYING";
        f.eaten += type == "EATABLE";
    }
    return f;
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

INSTANTIATE_TEST_SUITE_P(Castle, CastleFurnishingTest, ::testing::Range(0, CASTLES));

}  // namespace
