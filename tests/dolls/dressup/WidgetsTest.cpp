/*
 * Checks the dress-up widgets through their public methods. ToolChoice is added by hand to a node,
 * while TabItem and ColorHair come out of an inline JSON template that is compiled and then
 * instantiated, so class lookup and field binding are exercised along with the widgets. Both tests
 * run on DressUpFixture.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "dolls/dressup/ColorHair.h"
#include "dolls/dressup/DressUpFixture.h"
#include "dolls/dressup/TabItem.h"
#include "dolls/dressup/ToolChoice.h"
#include "engine/content/Instantiate.h"

namespace {

class DressUpWidgetsTest : public DressUpFixture {};

TEST_F(DressUpWidgetsTest, AToolChoiceWrapsRefusesOutOfRangeValuesAndReportsChanges) {
    LogCapture log;
    engine::Node* n = world->CreateNode("Castle");
    auto* choice = n->AddComponent<ToolChoice>();
    choice->SetOptions({"a", "b", "c"});
    // The value starts at 0, so one step back over three options wraps to 2 and one step forward
    // from there wraps to 0.
    choice->Previous();
    EXPECT_EQ(choice->Value(), 2);
    choice->Next();
    EXPECT_EQ(choice->Value(), 0);
    EXPECT_FALSE(choice->SetValue(3));
    EXPECT_FALSE(choice->SetValue(-1));
    EXPECT_EQ(choice->Value(), 0);
    EXPECT_EQ(log.Count("no option"), 2);
    choice->SetValue(2);
    choice->SetOptions({"only"});  // fewer options: the value stays a valid index
    EXPECT_EQ(choice->Value(), 0);
    // With an empty list the value rests at 0 and Next leaves it there, so a value of 0 does not
    // prove that an option exists.
    choice->SetOptions({});
    choice->Next();
    EXPECT_EQ(choice->Value(), 0);
}

TEST_F(DressUpWidgetsTest, TabsAndTheHairColourWidgetFromATemplate) {
    const engine::ordered_json json = {
        {"name", "Tabs"},
        {"children",
         {{{"name", "Tab"},
           {"components", {{{"class", "TabItem"}, {"_selected", "Mark"}, {"_catalog", "Data/Catalog/Hair"}}}},
           {"children", {{{"name", "Mark"}}}}},
          {{"name", "Colour"},
           {"components", {{{"class", "RectTransform"}}, {{"class", "Image"}}, {{"class", "ColorHair"}, {"_img", "#Image"}}}}}}}};
    std::string error;
    auto blueprint = engine::Resources::Compile(json, "test", error);
    ASSERT_TRUE(blueprint) << error;
    engine::Node* root = engine::Instantiate(*blueprint, nullptr);
    auto* tab = root->Find("Tab")->GetComponent<TabItem>();
    ASSERT_TRUE(tab->Catalog());
    EXPECT_EQ(tab->Catalog()->Name(), "Hair");
    tab->InitTab(tab->Catalog());
    // InitTab hands over the catalog but does not select; only the click does.
    EXPECT_FALSE(tab->IsSelected());
    tab->OnClickTab();
    EXPECT_TRUE(tab->IsSelected());
    auto* colour = root->Find("Colour")->GetComponent<ColorHair>();
    auto* img = root->Find("Colour")->GetComponent<engine::Image>();
    colour->SetColorBlue(true);
    EXPECT_FLOAT_EQ(img->GetColor().b, 1.0f);
    EXPECT_FLOAT_EQ(img->GetColor().g, 0.5f);
    colour->SetColorBlue(false);
    // The expected red is a rounded decimal, hence the tolerance.
    EXPECT_NEAR(img->GetColor().r, 0.1886792f, 1e-6);
}

}  // namespace
