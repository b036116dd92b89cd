// Castle 1's rides room (written by tools/make_room01.py): every template loads with its
// item, the rides carry their controllers and the things a doll holds their kinds, and the
// committed files are what the generator writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "content_room00/Room00Registration.h"
#include "dolls/ItemDataController.h"
#include "dolls/ItemEatable.h"
#include "dolls/ItemHairDying.h"
#include "dolls/LipItem.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "props/BigChair.h"
#include "props/CabinController.h"
#include "props/CarpetController.h"
#include "props/GoRoundManager.h"
#include "props/HourseController.h"
#include "props/SofaController.h"
#include "props/TrainController.h"
#include "room/Item.h"

using namespace engine;

namespace {

constexpr const char* FOLDER = "DataInRoom/DataRoom01";

// Searches the template's prototypes without building a scene. The loop goes on past a node that
// has the name but lacks the component. The dynamic_cast also accepts classes derived from T, and
// an unknown node name gives false just as a missing component does.
template <class T>
bool NodeHas(const Template& t, const std::string& node) {
    for (const auto& n : t.Nodes())
        if (n.Name == node)
            for (const auto& slot : n.Components)
                if (dynamic_cast<const T*>(slot.Prototype.get())) return true;
    return false;
}

}  // namespace

TEST(Room01ContentTest, TheRidesRoomLoadsWithItsRidesSeatsAndThingsToHold) {
    RegisterRoom00Components();
    Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR);
    // The cache is cleared so that templates loaded earlier in this process cannot stand in for
    // what the folder holds now.
    Resources::ClearCache();
    std::string error;
    const auto all = Resources::LoadAll(FOLDER, &error);
    EXPECT_EQ(error, "");
    ASSERT_GE(all.size(), 30u);
    std::map<std::string, std::shared_ptr<const Template>> byName;
    // Both checks are ASSERTs because the code after them dereferences these pointers. The map key
    // is the first node's name, so of several templates sharing one only the last loaded is kept.
    for (size_t i = 0; i < all.size(); ++i) {
        ASSERT_NE(all[i], nullptr) << "item template " << i;
        ASSERT_NE(Item::PrototypeOf(*all[i]), nullptr) << all[i]->Nodes().front().Name;
        byName[all[i]->Nodes().front().Name] = all[i];
    }
    const auto& t = [&](const char* name) -> const Template& {
        // A missing name is reported here first; at() then throws, which ends the test before
        // anything is dereferenced.
        EXPECT_TRUE(byName.count(name)) << name;
        return *byName.at(name);
    };
    EXPECT_TRUE(NodeHas<GoRoundManager>(t("Carousel"), "Carousel"));
    EXPECT_TRUE(NodeHas<HourseController>(t("CarouselHorse"), "CarouselHorse"));
    EXPECT_TRUE(NodeHas<TrainController>(t("Train"), "Train"));
    // The train's controllers sit on two nodes: this one is looked for on Cabin, not on the first
    // node.
    EXPECT_TRUE(NodeHas<CabinController>(t("Train"), "Cabin"));
    EXPECT_TRUE(NodeHas<CarpetController>(t("Carpet"), "Carpet"));
    EXPECT_TRUE(NodeHas<SofaController>(t("Sofa"), "Sofa"));
    EXPECT_TRUE(NodeHas<BigChair>(t("BigChair"), "BigChair"));
    EXPECT_EQ(t("Sleigh").Nodes().front().Tag, "Sleigh");
    EXPECT_TRUE(NodeHas<ItemEatable>(t("Cake"), "Cake"));
    EXPECT_TRUE(NodeHas<ItemDataController>(t("Cup"), "Cup"));
    EXPECT_TRUE(NodeHas<ItemDataController>(t("Wand"), "Wand"));
    EXPECT_TRUE(NodeHas<ItemDataController>(t("Comb"), "Comb"));
    int lipsticks = 0, dyes = 0;
    for (const auto& [name, tmpl] : byName) {
        if (const auto* lip = dynamic_cast<const LipItem*>(Item::PrototypeOf(*tmpl))) {
            ++lipsticks;
            EXPECT_GT(lip->IdLip, 0);
        }
        if (const auto* dye = dynamic_cast<const ItemHairDying*>(Item::PrototypeOf(*tmpl))) {
            ++dyes;
            // Dye ids run from 1 to 3, so 0 fails here as it does for lipsticks.
            EXPECT_GE(dye->IdHairDrying, 1);
            EXPECT_LE(dye->IdHairDrying, 3);
        }
    }
    EXPECT_GE(lipsticks, 3);
    EXPECT_EQ(dyes, 3);
}

TEST(Room01ContentTest, CommittedRoomsAreWhatTheirGeneratorsWrite) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const auto tools = std::filesystem::path(PLAYHOUSE_CONTENT_DIR).parent_path() / "tools";
    // The quotes keep a path with spaces as one argument. The script has to end with a non-zero
    // status when the files differ, since only the status of system() is looked at.
    const std::string cmd = "python3 '" + (tools / "make_room01.py").string() + "' --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "content/DataInRoom/DataRoom01 is out of date: run tools/make_room01.py";
}
