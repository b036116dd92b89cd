/*
 * Runs the item authoring tool, built from a JSON template, the way its user would: the two
 * choices call the tool through their OnChange entries, buttons are marked through OnSelect, and a
 * save or delete click writes a JSON file. The marked set links these parts, since save writes the
 * marked records and delete writes the castle's file without them. Catalogue name and castle index
 * form the file name, as in Hat1.json. The output folder is static state, so the fixture sets it
 * before each test and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/LogCapture.h"
#include "dolls/dressup/DressUpFixture.h"
#include "dolls/dressup/ItemTool.h"
#include "dolls/dressup/ToolChoice.h"
#include "dolls/dressup/ToolManager.h"
#include "engine/content/Instantiate.h"

namespace {

using nlohmann::ordered_json;

// The tool built from a small template: two catalogues (clothes, hats), two castle
// backdrops, a scroll list and a button template.
class ToolManagerTest : public DressUpFixture {
protected:
    void SetUp() override {
        DressUpFixture::SetUp();
        ToolManager::SetOutputFolder(_temp.Path() / "authored");
        // References with a # name a node and one of its components; those without, such as
        // Delete, name a node alone. Handler methods are given as strings, so the compiler does
        // not catch a renamed method here. indexTypeSelected 1 makes the tool open on the second
        // catalogue, Hat.
        const ordered_json json = {
            {"name", "Tool"},
            {"components",
             {{{"class", "ToolManager"}, {"_bg", "Bg#Image"}, {"_itemPref", "Template#ItemTool"},
               {"_scroll", "List#ScrollList"}, {"_dropDown", "Castle#ToolChoice"}, {"_dropDownItem", "Catalog#ToolChoice"},
               {"_listCatalog", {"Data/Catalog/Clothes", "Data/Catalog/Hat"}},
               {"_listBg", {"Sprites/Bg0.svg", "Sprites/Bg1.svg"}}, {"_delete", "Delete"}, {"_save", "Save"},
               {"indexTypeSelected", 1}}}},
            {"children",
             {{{"name", "Bg"}, {"components", {{{"class", "RectTransform"}}, {{"class", "Image"}}}}},
              {{"name", "Castle"}, {"components", {{{"class", "ToolChoice"}, {"OnChange", {{{"target", "/#ToolManager"}, {"method", "SelectScastle"}}}}}}}},
              {{"name", "Catalog"}, {"components", {{{"class", "ToolChoice"}, {"OnChange", {{{"target", "/#ToolManager"}, {"method", "SelectTypeItem"}}}}}}}},
              {{"name", "List"},
               {"components", {{{"class", "RectTransform"}}, {{"class", "ScrollList"}, {"Content", "Content#RectTransform"}}}},
               {"children", {{{"name", "Content"}, {"components", {{{"class", "RectTransform"}}}}}}}},
              {{"name", "Template"}, {"active", false},
               {"components", {{{"class", "RectTransform"}}, {{"class", "ItemTool"}, {"_imgPreview", "Picture#Image"}, {"_icSelected", "Mark"}}}},
               {"children", {{{"name", "Picture"}, {"components", {{{"class", "RectTransform"}}, {{"class", "Image"}}}}},
                             {{"name", "Mark"}, {"active", false}}}}},
              {{"name", "Delete"}},
              {{"name", "Save"}}}}};
        std::string error;
        auto blueprint = engine::Resources::Compile(json, "tool", error);
        // A fatal failure in SetUp skips the test body, so a template that does not compile never
        // reaches the dereference below.
        ASSERT_TRUE(blueprint) << error;
        root = engine::Instantiate(*blueprint, nullptr);
        tool = root->GetComponent<ToolManager>();
        // One frame passes before the test body, which expects the catalogue and its buttons to be
        // in place.
        world->Tick(1.0f / 60);
    }
    // The folder outlives the tool object, so leaving it set would carry this test's temporary
    // path into later tests.
    void TearDown() override {
        ToolManager::SetOutputFolder({});
        DressUpFixture::TearDown();
    }

    // Buttons are pooled, and a shorter catalogue leaves the surplus ones inactive under Content,
    // so a plain child count would be too high. The tests index the result, relying on it
    // following record order.
    std::vector<ItemTool*> Shown() {
        std::vector<ItemTool*> out;
        for (auto* b : root->Find("List/Content")->GetComponentsInChildren<ItemTool>())
            if (b->GetNode().ActiveSelf()) out.push_back(b);
        return out;
    }
    // A missing or malformed file makes parse throw, which fails the calling test.
    static ordered_json ReadJson(const std::filesystem::path& p) {
        std::ifstream in(p);
        return ordered_json::parse(in);
    }

    engine::Node* root = nullptr;
    ToolManager* tool = nullptr;
};

TEST_F(ToolManagerTest, OneButtonPerRecordOfTheChosenCatalogue) {
    ASSERT_TRUE(tool->Catalog());
    EXPECT_EQ(tool->Catalog()->Name(), "Hat");
    EXPECT_EQ(Shown().size(), 2u);
    root->Find("Catalog")->GetComponent<ToolChoice>()->SetValue(0);
    EXPECT_EQ(tool->Catalog()->Name(), "Clothes");
    EXPECT_EQ(Shown().size(), 10u);  // buttons are reused, the extra ones made
    root->Find("Catalog")->GetComponent<ToolChoice>()->SetValue(1);
    EXPECT_EQ(Shown().size(), 2u);   // and hidden again
}

TEST_F(ToolManagerTest, TheBackdropFollowsTheCastleChoiceWithinItsBounds) {
    auto* bg = root->Find("Bg")->GetComponent<engine::Image>();
    ASSERT_TRUE(bg->GetSprite());
    EXPECT_FLOAT_EQ(bg->GetSprite()->PixelSize().x, 20.0f);  // castle 0, not the catalogue index 1
    auto* castle = root->Find("Castle")->GetComponent<ToolChoice>();
    castle->SetValue(1);
    EXPECT_EQ(tool->Castle(), 1);
    EXPECT_FLOAT_EQ(bg->GetSprite()->PixelSize().x, 30.0f);
    LogCapture log;
    // The list holds backdrops 0 and 1 only, so 5 is refused and the earlier choice stays.
    EXPECT_FALSE(castle->SetValue(5));
    EXPECT_EQ(tool->Castle(), 1);
}

TEST_F(ToolManagerTest, SaveWritesTheMarkedRecordsAtomicallyAsTheCastlesClosetFile) {
    root->Find("Castle")->GetComponent<ToolChoice>()->SetValue(1);
    std::vector<ItemTool*> buttons = Shown();
    buttons[1]->OnSelect();  // marked
    buttons[0]->OnSelect();
    buttons[0]->OnSelect();  // marked and unmarked again
    // Two clicks on button 0 cancel out, leaving button 1, whose record is Hat_03.
    ASSERT_EQ(tool->Marked().size(), 1u);
    ASSERT_TRUE(tool->OnClickSave());
    const auto file = _temp.Path() / "authored" / "Hat1.json";
    EXPECT_EQ(tool->OutputFile(), file);
    const ordered_json saved = ReadJson(file);
    EXPECT_EQ(saved["Catalog"], "Data/Catalog/Hat");
    ASSERT_EQ(saved["Items"].size(), 1u);
    EXPECT_EQ(saved["Items"][0]["Name"], "Hat_03");
    EXPECT_EQ(saved["Items"][0]["LockType"], 2);
    // What the tool writes, the game reads back.
    auto again = CatalogLoader::ParseItems(saved, "Data/ItemData/Closet/Hat/Hat1", nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->front()->ItemID(), 3);
    // Looks at the whole folder rather than one path, because a leftover could have any name.
    for (auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().extension(), ".json") << "a temporary file was left behind";
}

TEST_F(ToolManagerTest, EditModeLoadsTheCastleFileAndDeleteWritesItWithoutTheMarkedRecords) {
    // The castle is chosen first because edit mode loads the file of the castle selected at that
    // moment.
    root->Find("Castle")->GetComponent<ToolChoice>()->SetValue(1);
    tool->OnCLickLoadDataEdit();
    EXPECT_TRUE(tool->IsEdit());
    EXPECT_TRUE(root->Find("Delete")->ActiveSelf());
    EXPECT_FALSE(root->Find("Save")->ActiveSelf());
    std::vector<ItemTool*> buttons = Shown();
    ASSERT_EQ(buttons.size(), 2u);
    // In edit mode a mark means removal: of the two records loaded, this one goes and Hat_03
    // remains.
    buttons[0]->OnSelect();
    ASSERT_TRUE(tool->OnClickDelete());
    const ordered_json saved = ReadJson(_temp.Path() / "authored" / "Hat1.json");
    ASSERT_EQ(saved["Items"].size(), 1u);
    EXPECT_EQ(saved["Items"][0]["Name"], "Hat_03");
    // The list on screen shrinks with the file, so the deleted record cannot be marked again.
    EXPECT_EQ(Shown().size(), 1u);
    // Choosing another catalogue leaves edit mode.
    root->Find("Catalog")->GetComponent<ToolChoice>()->SetValue(0);
    EXPECT_FALSE(tool->IsEdit());
}

TEST_F(ToolManagerTest, WithoutAnOutputFolderNothingIsWritten) {
    ToolManager::SetOutputFolder({});
    LogCapture log;
    // Something is marked first, so the refusal below comes from the absent folder and not from an
    // empty selection.
    Shown()[1]->OnSelect();
    EXPECT_FALSE(tool->OnClickSave());
    EXPECT_EQ(log.Count("--tool-dir"), 1);
}

TEST_F(ToolManagerTest, ANewRecordTakesTheAssetsIdCatalogueAndFirstPicture) {
    ItemSOPtr made = tool->SetInfoAssetOnCrete(*Item("Data/ItemData/Hat#Hat_03"));
    EXPECT_EQ(made->ItemID(), 3);
    EXPECT_EQ(made->Catalog()->Name(), "Hat");
    ASSERT_EQ(made->MainTexture().size(), 1u);
    // The picture reference must resolve to a loaded sprite, not merely be present in the list.
    EXPECT_TRUE(made->MainTexture()[0].Get());
}

}  // namespace
