/*
 * Checks the shipped dress-up content by loading it through the game's own loaders from the real
 * content folder. The fixture points Resources at that folder and drops cached catalogues around
 * each test. The tests then go from the sets to their catalogues, to the items in each, and last
 * to the screen templates. Two tests also run the Python generators in check mode, so they need
 * python3 on the path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/LogCapture.h"
#include "dolls/dressup/CatalogLoader.h"
#include "dolls/dressup/CatalogOffer.h"
#include "engine/content/Resources.h"
#include "engine/render/TextureCache.h"

namespace {

class CatalogContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR);
        engine::Resources::ClearCache();
        CatalogLoader::ClearCache();
    }
    void TearDown() override { CatalogLoader::ClearCache(); }
};

TEST_F(CatalogContentTest, EverySetOffersEveryCatalogueWithItemsThatLoadCleanly) {
    // Created before the first load so that the count at the end covers warnings and errors from
    // all nine sets.
    LogCapture log;
    const char* catalogs[] = {"Clothes", "Hair", "Hat", "Accessory"};
    for (int s = 0; s < 9; ++s) {
        char path[32];
        // Two digits with a leading zero: Set00 to Set08. Such a path takes 21 bytes with its
        // terminator, so it fits the buffer.
        std::snprintf(path, sizeof path, "Data/ListItems/Set%02d", s);
        ListItemsSOPtr set = CatalogLoader::LoadSet(path);
        ASSERT_TRUE(set) << path;
        ASSERT_EQ(set->ListData.size(), 4u) << path;
        // Position matters: entry c must hold the catalogue that CatalogIndexOf maps back to c, so
        // Hat has to be third, at index 2.
        for (int c = 0; c < 4; ++c) {
            const DataListItem& list = set->ListData[static_cast<size_t>(c)];
            ASSERT_TRUE(list.CatalogSO) << path;
            EXPECT_EQ(list.CatalogSO->Name(), catalogs[c]);
            EXPECT_EQ(CatalogOffer::CatalogIndexOf(list.CatalogSO->Name()), c);
            EXPECT_GE(list.ListItemSO.size(), 8u) << path << " " << catalogs[c];
        }
    }
    EXPECT_EQ(log.Count("[warning]") + log.Count("[error]"), 0);
}

TEST_F(CatalogContentTest, IdsPicturesAndLocksAreSound) {
    const struct { const char* name; CatalogSO::SLOT_ID slot; } catalogs[] = {
        {"Clothes", CatalogSO::SLOT_ID::CLOTHES}, {"Hair", CatalogSO::SLOT_ID::HAIR_FRONT},
        {"Hat", CatalogSO::SLOT_ID::HAT}, {"Accessory", CatalogSO::SLOT_ID::ACC_HAND}};
    for (const auto& c : catalogs) {
        CatalogSOPtr catalog = CatalogLoader::LoadCatalog(std::string("Data/Catalog/") + c.name);
        ASSERT_TRUE(catalog);
        EXPECT_EQ(catalog->SlotID(), c.slot);
        auto items = CatalogLoader::LoadItems(CatalogLoader::ItemsPathOf(*catalog));
        ASSERT_TRUE(items) << c.name;
        std::set<int> ids;
        int locked = 0;
        for (const ItemSOPtr& item : *items) {
            // insert reports false in second when the id is already there, so a repeat within one
            // catalogue fails and names the later item.
            EXPECT_TRUE(ids.insert(item->ItemID()).second) << item->Name() << " repeats an id";
            // Clothes may not use ids 35 to 99: 34 and 100 pass, 35 and 99 fail.
            if (catalog->SlotID() == CatalogSO::SLOT_ID::CLOTHES)
                EXPECT_TRUE(item->ItemID() < 35 || item->ItemID() >= 100) << item->Name() << " is a painted-dress id";
            EXPECT_TRUE(item->ButtonPicture()) << item->Name() << " has no picture";
            locked += item->LockType() != ItemSO::LOCK_TYPE::NONE;
        }
        EXPECT_GT(locked, 0) << c.name;
        // Integer division rounds down: with 9 items the limit is 4, so at most 3 may be locked.
        EXPECT_LT(locked, static_cast<int>(items->size()) / 2) << c.name;
        // The authoring tool's closet files exist for every castle.
        for (int castle = 0; castle < 9; ++castle)
            EXPECT_TRUE(CatalogLoader::LoadItems(CatalogLoader::CastleItemsPathOf(*catalog, castle))) << castle;
    }
}

TEST_F(CatalogContentTest, HairStylesWithASpecialColourCarryIt) {
    auto items = CatalogLoader::LoadItems("Data/ItemData/Hair");
    ASSERT_TRUE(items);
    std::set<int> special;
    for (const ItemSOPtr& item : *items)
        if (item->ColorHair().a > 0) special.insert(item->ItemID());
    // Compares the whole set, so a style that gains or loses a colour with alpha above 0 fails
    // until this list is changed too.
    EXPECT_EQ(special, (std::set<int>{38, 59, 63, 79, 80, 81}));
}

TEST_F(CatalogContentTest, TheCommittedCatalogueIsWhatTheGeneratorWrites) {
    const std::string tool = std::string(PLAYHOUSE_CONTENT_DIR) + "/../tools/make_catalog.py";
    ASSERT_TRUE(std::filesystem::exists(tool));
    // Only standard output is discarded; what the tool writes to standard error still shows in the
    // test log.
    EXPECT_EQ(std::system(("python3 " + tool + " --check > /dev/null").c_str()), 0);
}

}  // namespace

#include "app/GameBootstrap.h"

namespace {

TEST_F(CatalogContentTest, TheScreenTheStageAndTheToolLoadAndTheirGeneratorIsCurrent) {
    app::GameBootstrap::RegisterAllComponents();
    for (const char* path : {"Scenes/DressUp", "Prefabs/DressUp/DressUpStage", "Scenes/ItemTool"}) {
        std::string error;
        EXPECT_TRUE(engine::Resources::Load(path, error)) << path << ": " << error;
    }
    const std::string tool = std::string(PLAYHOUSE_CONTENT_DIR) + "/../tools/make_dressup_screen.py";
    EXPECT_EQ(std::system(("python3 " + tool + " --check > /dev/null").c_str()), 0);
}

}  // namespace
