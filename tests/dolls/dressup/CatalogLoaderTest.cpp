/*
 * Checks that CatalogLoader turns the fixture content into catalogue, item and set records, and
 * how it treats bad input. Items are named by a reference of the form path#name, which the
 * fixture's Item helper resolves. Bad fields and unknown references are expected to be skipped or
 * left at initial values, while an unreadable file gives no result at all. The later tests write
 * items to JSON and parse them again, or build a record purely in code. The loader keeps what it
 * has read, so the base fixture clears that cache around each test.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "dolls/dressup/DressUpFixture.h"

namespace {

using Lock = ItemSO::LOCK_TYPE;

class CatalogLoaderTest : public DressUpFixture {};

TEST_F(CatalogLoaderTest, ACatalogueCarriesItsFieldsAndItsObjectNameFromThePath) {
    CatalogSOPtr hat = CatalogLoader::LoadCatalog("Data/Catalog/Hat");
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat->Name(), "Hat");
    EXPECT_EQ(hat->Path(), "Data/Catalog/Hat");
    EXPECT_EQ(hat->CatalogID(), 2);
    EXPECT_EQ(hat->LayerIndex(), 20);
    EXPECT_EQ(hat->SlotID(), CatalogSO::SLOT_ID::HAT);
    ASSERT_EQ(hat->ColorPalette().size(), 2u);
    EXPECT_FLOAT_EQ(hat->ColorPalette()[1].a, 1.0f);  // a colour without alpha is opaque
    EXPECT_EQ(hat->Preview().Path(), "Sprites/TabHat.svg");
    // Loaded once: the same path answers the same record.
    EXPECT_EQ(CatalogLoader::LoadCatalog("Data/Catalog/Hat"), hat);
}

TEST_F(CatalogLoaderTest, LockKindsAreReadFromTheStoredValueAndAnythingElseIsFree) {
    struct Case { const char* name; Lock lock; } cases[] = {
        {"Clothes_07", Lock::NONE}, {"Clothes_08", Lock::ADS},  {"Clothes_09", Lock::BONUS},
        {"Clothes_10", Lock::NONE}, {"Clothes_11", Lock::NONE}, {"Clothes_12", Lock::ADS},
        {"Clothes_13", Lock::NONE},
    };
    for (const Case& c : cases) {
        // Item reports an unresolved reference without stopping the test, so the ASSERT below is
        // what prevents a null item from being dereferenced.
        ItemSOPtr item = Item(std::string("Data/ItemData/Clothes#") + c.name);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->LockType(), c.lock) << c.name;
    }
    // Values outside the known kinds must end up free. The low 32 bits of 1 << 40 are all zero, so
    // a stored number cut to 32 bits before its range check would pass as 0 instead of being
    // rejected.
    EXPECT_EQ(ItemSO::LockTypeFromStored(-1), Lock::NONE);
    EXPECT_EQ(ItemSO::LockTypeFromStored(1LL << 40), Lock::NONE);
}

TEST_F(CatalogLoaderTest, AnItemTakesEveryFieldAndLeavesOutReferencesThatNameNothing) {
    // The capture has to exist before the item is loaded, because the messages counted at the end
    // of the test are written while its references are being resolved.
    LogCapture log;
    ItemSOPtr item = Item("Data/ItemData/Clothes#Clothes_100");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ItemID(), 100);
    ASSERT_TRUE(item->Catalog());
    EXPECT_EQ(item->Catalog()->Name(), "Clothes");
    EXPECT_EQ(item->PreviewTexture().Path(), "Sprites/Hat.svg");
    ASSERT_EQ(item->MainTexture().size(), 1u);
    EXPECT_FLOAT_EQ(item->Position().x, 0.5f);
    EXPECT_FLOAT_EQ(item->Rotation().z, 30.0f);
    EXPECT_FLOAT_EQ(item->Scale().x, 2.0f);
    EXPECT_FLOAT_EQ(item->ItemColor().g, 0.5f);
    EXPECT_EQ(item->ExtraData(), "sparkly");
    // The hat of another file and an item of its own file are found; Hat_99 does not exist.
    ASSERT_EQ(item->Attachment().size(), 2u);
    // This compares pointers, so an attachment must hold the very record that loading the
    // reference directly answers, not an equal copy.
    EXPECT_EQ(item->Attachment()[0].ItemData, Item("Data/ItemData/Hat#Hat_03"));
    EXPECT_FLOAT_EQ(item->Attachment()[0].Position.y, 2.0f);
    EXPECT_FLOAT_EQ(item->Attachment()[0].Scale.x, 1.0f);
    EXPECT_EQ(item->Attachment()[1].ItemData, Item("Data/ItemData/Clothes#Clothes_07"));
    // One conflict remains although a message about an unknown catalogue is expected below: a bad
    // name is dropped from the list and leaves no null entry that callers would have to test for.
    ASSERT_EQ(item->Conflict().size(), 1u);
    EXPECT_EQ(item->Conflict()[0]->Name(), "Hat");
    EXPECT_GE(log.Count("names no item"), 1);
    EXPECT_GE(log.Count("names no catalogue"), 1);
}

TEST_F(CatalogLoaderTest, BadRecordsAreLeftOutOrKeepTheirInitialValues) {
    auto items = CatalogLoader::LoadItems("Data/ItemData/Clothes");
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), 10u);  // "not a record" is left out
    // A reference into the list is enough here, since items keeps the list alive to the end of the
    // test.
    const ItemSOPtr& last = items->back();
    EXPECT_EQ(last->Name(), "Clothes_14");
    EXPECT_EQ(last->ItemID(), 0);            // "fourteen" is no number
    EXPECT_TRUE(last->MainTexture().empty());  // a text is no list
    // The two initial colours differ: the item colour starts with full red, the hair colour with
    // alpha 0.
    EXPECT_FLOAT_EQ(last->ItemColor().r, 1.0f);
    EXPECT_FLOAT_EQ(last->ColorHair().a, 0.0f);
}

TEST_F(CatalogLoaderTest, AFileThatCannotBeReadAnswersNoneWithTheReason) {
    LogCapture log;
    std::string error;
    EXPECT_FALSE(CatalogLoader::LoadItems("Data/ItemData/Broken", &error));
    // Checked right after the first failure, because the same string is passed to the later calls
    // and a leftover reason would make a check there meaningless.
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(CatalogLoader::LoadItems("Data/ItemData/Nowhere", &error));
    // The path climbs out of the content root, and must be refused just like a missing file.
    EXPECT_FALSE(CatalogLoader::LoadCatalog("../outside", &error));
    EXPECT_FALSE(CatalogLoader::LoadSet("Data/ListItems/Nowhere", &error));
    // A reference needs both a hash and a name after it. Lacking either, it answers null rather
    // than some default item.
    EXPECT_FALSE(CatalogLoader::LoadItem("no hash at all"));
    EXPECT_FALSE(CatalogLoader::LoadItem("Data/ItemData/Clothes#"));
    EXPECT_GE(log.Count("cannot be read"), 3);
}

TEST_F(CatalogLoaderTest, ASetKeepsItsListsInCatalogueOrderAndLeavesOutUnknownItems) {
    ListItemsSOPtr set = CatalogLoader::LoadSet("Data/ListItems/Set00");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->Name, "Set00");
    EXPECT_EQ(set->NameCastle, "Castle 0");
    ASSERT_EQ(set->ListData.size(), 3u);  // the bad third list keeps its place, empty
    EXPECT_EQ(set->ListData[0].NameCatalog, "Clothes");
    ASSERT_EQ(set->ItemsAt(0).size(), 2u);
    EXPECT_EQ(set->ItemsAt(0)[0]->ItemID(), 7);
    EXPECT_EQ(set->ItemsAt(0)[1]->ItemID(), 8);
    EXPECT_EQ(set->ItemsAt(1)[0]->ColorHair().r, 0.9f);
    EXPECT_TRUE(set->ItemsAt(2).empty());
    // The set has three lists, so 3 is one past the end and -1 lies before the start. Both answer
    // an empty list, which lets callers pass an index without checking it first.
    EXPECT_TRUE(set->ItemsAt(3).empty());
    EXPECT_TRUE(set->ItemsAt(-1).empty());
}

TEST_F(CatalogLoaderTest, PathsFollowTheCatalogueNames) {
    CatalogSO hat("hat", 2, "hat", CatalogSO::SLOT_ID::HAT);
    // The lower-case name gives a folder entry with a capital: hat becomes Hat. A name that
    // already starts with a capital stays as it is.
    EXPECT_EQ(CatalogLoader::ItemsPathOf(hat), "Data/ItemData/Hat");
    CatalogSO clothes("Clothes", 0, "Clothes", CatalogSO::SLOT_ID::CLOTHES);
    EXPECT_EQ(CatalogLoader::ItemsPathOf(clothes), "Data/ItemData/Clothes");
    // For a castle the catalogue name appears twice, as the folder and as the start of the file
    // name, with the castle number appended: Clothes and 3 give Clothes/Clothes3.
    EXPECT_EQ(CatalogLoader::CastleItemsPathOf(clothes, 3), "Data/ItemData/Closet/Clothes/Clothes3");
}

TEST_F(CatalogLoaderTest, WrittenItemsReadBackTheSame) {
    auto items = CatalogLoader::LoadItems("Data/ItemData/Clothes");
    ASSERT_TRUE(items);
    const auto json = CatalogLoader::ItemsToJson(CatalogLoader::LoadCatalog("Data/Catalog/Clothes").get(), *items);
    // The JSON is parsed straight from memory, but under the path of the original file.
    auto again = CatalogLoader::ParseItems(json, "Data/ItemData/Clothes", nullptr);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->size(), items->size());
    for (size_t i = 0; i < items->size(); ++i) {
        const ItemSO& a = *(*items)[i];
        const ItemSO& b = *(*again)[i];
        EXPECT_EQ(a.Name(), b.Name());
        EXPECT_EQ(a.ItemID(), b.ItemID());
        EXPECT_EQ(a.LockType(), b.LockType());
        EXPECT_EQ(a.Catalog(), b.Catalog());
        EXPECT_EQ(a.MainTexture().size(), b.MainTexture().size());
        EXPECT_EQ(a.Attachment().size(), b.Attachment().size());
        EXPECT_EQ(a.Conflict().size(), b.Conflict().size());
        EXPECT_FLOAT_EQ(a.Rotation().z, b.Rotation().z);
    }
    // Writing the parsed items again must give identical JSON. This also covers written fields
    // that the loop above does not compare, such as the contents of attachments where only their
    // number was checked.
    EXPECT_EQ(CatalogLoader::ItemsToJson(CatalogLoader::LoadCatalog("Data/Catalog/Clothes").get(), *again), json);
    // Without a file catalogue each record names its own.
    EXPECT_EQ(CatalogLoader::ItemsToJson(nullptr, *again)["Items"][1]["Catalog"], "Data/Catalog/Clothes");
}

TEST_F(CatalogLoaderTest, APaintedDressIsARecordOfItsOwnWithOnePicture) {
    auto picture = engine::Sprite::Create(engine::Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 255)));
    auto painted = std::make_shared<ItemSO>();
    // The record gets its name from the catalogue and the number: Clothes and 36 give Clothes_36.
    painted->OnCreate(36, CatalogLoader::LoadCatalog("Data/Catalog/Clothes"), picture);
    EXPECT_EQ(painted->ItemID(), 36);
    EXPECT_EQ(painted->Name(), "Clothes_36");
    EXPECT_EQ(painted->LockType(), Lock::NONE);
    ASSERT_EQ(painted->MainTexture().size(), 1u);
    EXPECT_EQ(painted->ButtonPicture(), picture);
}

TEST_F(CatalogLoaderTest, TheButtonPictureIsThePreviewElseTheFirstMainTexture) {
    ItemSOPtr withPreview = Item("Data/ItemData/Clothes#Clothes_100");
    ItemSOPtr plain = Item("Data/ItemData/Clothes#Clothes_07");
    ItemSOPtr empty = Item("Data/ItemData/Clothes#Clothes_00");
    ASSERT_TRUE(withPreview->ButtonPicture());
    ASSERT_TRUE(plain->ButtonPicture());
    // The widths tell the pictures apart. Clothes_100 has a preview and a main texture, so 120
    // shows that the preview wins; Clothes_07 falls back to its main texture, 40 wide.
    EXPECT_FLOAT_EQ(withPreview->ButtonPicture()->PixelSize().x, 120.0f);
    EXPECT_FLOAT_EQ(plain->ButtonPicture()->PixelSize().x, 40.0f);
    EXPECT_FALSE(empty->ButtonPicture());
}

}  // namespace
