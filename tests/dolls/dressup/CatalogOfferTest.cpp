/*
 * Checks which items the dress-up screen offers for a catalogue and in what order. CatalogOffer
 * takes the doll's set first and appends the extra items belonging to the same catalogue;
 * PaintedDresses then puts the player's own dresses in front of that list. The tests compare plain
 * item numbers, so both membership and order are covered.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "dolls/dressup/CatalogOffer.h"
#include "dolls/dressup/DressUpFixture.h"
#include "dolls/dressup/PaintedDresses.h"
#include "engine/render/Texture.h"

namespace {

class CatalogOfferTest : public DressUpFixture {
protected:
    // Reduces items to their numbers in list order, so one comparison covers content and order and
    // a failure prints readable values.
    static std::vector<int> Ids(const std::vector<ItemSOPtr>& items) {
        std::vector<int> ids;
        for (auto& i : items) ids.push_back(i->ItemID());
        return ids;
    }
    static engine::SpritePtr Picture() {
        return engine::Sprite::Create(engine::Texture::FromPixels(1, 1, std::vector<uint8_t>(4, 255)));
    }
};

TEST_F(CatalogOfferTest, CatalogueIndexByObjectName) {
    EXPECT_EQ(CatalogOffer::CatalogIndexOf("Clothes"), 0);
    EXPECT_EQ(CatalogOffer::CatalogIndexOf("Hair"), 1);
    EXPECT_EQ(CatalogOffer::CatalogIndexOf("Hat"), 2);
    EXPECT_EQ(CatalogOffer::CatalogIndexOf("AccHand"), 3);
    EXPECT_EQ(CatalogOffer::CatalogIndexOf("hair"), 3);  // names are compared exactly
}

TEST_F(CatalogOfferTest, TheDollsSetThenTheExtraLockedItemsOfThisCatalogue) {
    std::vector<ListItemsSOPtr> sets{CatalogLoader::LoadSet("Data/ListItems/Set00")};
    std::vector<ItemSOPtr> extras{Item("Data/ItemData/Hat#Hat_03"), Item("Data/ItemData/Clothes#Clothes_12")};
    auto clothes = CatalogLoader::LoadCatalog("Data/Catalog/Clothes");
    // Set 0 gives 7 and 8, then 12 follows from the extras. Hat_03 is passed over here because it
    // belongs to another catalogue.
    EXPECT_EQ(Ids(CatalogOffer::ItemsFor(*clothes, sets, 0, extras)), (std::vector<int>{7, 8, 12}));
    auto hat = CatalogLoader::LoadCatalog("Data/Catalog/Hat");
    // The set's third list, the one for hats, is empty, so only the extra Hat_03 is left.
    EXPECT_EQ(Ids(CatalogOffer::ItemsFor(*hat, sets, 0, extras)), (std::vector<int>{3}));
    // A SetClothes with no set behind it offers the first set instead of reading past the list.
    LogCapture log;
    EXPECT_EQ(Ids(CatalogOffer::ItemsFor(*clothes, sets, 5, {})), (std::vector<int>{7, 8}));
    EXPECT_EQ(Ids(CatalogOffer::ItemsFor(*clothes, sets, -1, {})), (std::vector<int>{7, 8}));
    // One message for each of the two bad set numbers, 5 and -1.
    EXPECT_EQ(log.Count("does not exist"), 2);
    EXPECT_TRUE(CatalogOffer::ItemsFor(*clothes, {}, 0, {}).empty());
}

TEST_F(CatalogOfferTest, PaintedDressesComeFirstNewestFirstAndOnlyWithAPicture) {
    auto clothes = CatalogLoader::LoadCatalog("Data/Catalog/Clothes");
    std::vector<ItemSOPtr> items{Item("Data/ItemData/Clothes#Clothes_07")};
    PaintedDresses painted;
    // Numbers start at 35 in picture order and stay below the given count: with 37 the two
    // pictures become 35 and 36, and the later one goes first.
    painted.Build(clothes, 37, {Picture(), Picture()});
    painted.InsertInFront(items);
    EXPECT_EQ(Ids(items), (std::vector<int>{36, 35, 7}));
    EXPECT_EQ(items[0]->Catalog(), clothes);

    // Made once per screen: a later call keeps the records (the same objects).
    ItemSOPtr first = painted.Items().front();
    painted.Build(clothes, 40, {Picture(), Picture(), Picture()});
    EXPECT_EQ(painted.Items().size(), 2u);
    EXPECT_EQ(painted.Items().front(), first);

    PaintedDresses missing;
    // With a count of 39 the numbers 35 to 38 are possible, but only the first has a picture to
    // show.
    missing.Build(clothes, 39, {Picture(), nullptr});  // 36 has no picture, 37 and 38 none loaded
    EXPECT_EQ(Ids(missing.Items()), (std::vector<int>{35}));
    PaintedDresses none;
    none.Build(clothes, 37, {});
    EXPECT_TRUE(none.Items().empty());
}

}  // namespace
