/*
 * Compiles interface templates written as inline JSON, then checks the nodes built from them and
 * the refusal of bad values. The fixture registers the component classes first, because the JSON
 * refers to them by registered name. The first test goes from text to blueprint to live nodes,
 * then taps the screen so that a button call travels by target, method name and string argument to
 * a counter on the root. The second expects each bad template to stop at the compile step with a
 * message.
 */
#include "UiFixture.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Registry.h"
#include "engine/content/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiComponents.h"

using namespace engine;

namespace {

// Counts clicks routed through a template's method call.
class ClickCounter : public ComponentT<ClickCounter> {
public:
    int Clicks = 0;
    std::string LastArg;
    void OnClickPlay(std::string arg) {
        ++Clicks;
        LastArg = std::move(arg);
    }
    // The string given here is what the template's "method" field names, so the two must stay
    // equal for the button to reach the counter.
    static void Describe(ClassBuilder<ClickCounter>& c) { c.Method("OnClickPlay", &ClickCounter::OnClickPlay); }
};

}  // namespace

class UiTemplate : public UiFixture {
protected:
    void SetUp() override {
        RegisterUiComponents();
        Registry::Add<ClickCounter>("ClickCounter");
        // The same size as the template's ReferenceResolution, so one canvas unit is one screen
        // pixel and a tap point can be given in canvas units.
        Start(720, 1280);
    }
};

TEST_F(UiTemplate, ScreenTemplateLoadsWithNamedEnumsSpritesAndButtonCalls) {
    const auto json = ordered_json::parse(R"({
      "name": "Menu", "layer": "UI",
      "components": [
        {"class": "CanvasScaler", "ReferenceResolution": [720, 1280], "MatchWidthOrHeight": 0},
        {"class": "Canvas", "SortingOrder": 600},
        {"class": "ClickCounter"}
      ],
      "children": [
        {"name": "Play", "layer": "UI",
         "components": [
           {"class": "RectTransform", "AnchorMin": [0.5, 0], "AnchorMax": [0.5, 0], "Pivot": [0.5, 0],
            "AnchoredPosition": [0, 100], "SizeDelta": [300, 120]},
           {"class": "Image", "Sprite": "Sprites/Demo/Star.svg@128@0.5,0", "Color": "#FF8800",
            "Type": "Filled", "FillMethod": "Horizontal", "FillAmount": 0.5, "PreserveAspect": true},
           {"class": "Button", "OnClick": [{"target": "/#ClickCounter", "method": "OnClickPlay", "arg": "castle"}]}
         ],
         "children": [
           {"name": "Label", "layer": "UI",
            "components": [
              {"class": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
              {"class": "Text", "Text": "Play", "RaycastTarget": false,
               "Style": {"Font": "Quicksand-Bold", "Size": 40, "Horizontal": "Left", "Vertical": "Top", "Wrap": false}}
            ]}
         ]},
        {"name": "Mask", "components": [{"class": "SpriteMask", "Sprite": "Sprites/Demo/Heart.svg"}]},
        {"name": "Brush", "components": [{"class": "SpriteRenderer", "Sprite": "Sprites/Demo/Star.svg",
                                          "MaskInteraction": "VisibleInsideMask", "Material": "Materials/Test"}]}
      ]
    })");
    std::string error;
    auto blueprint = Resources::Compile(json, "Menu", error);
    ASSERT_TRUE(blueprint) << error;
    Node* menu = Instantiate(*blueprint);
    ASSERT_TRUE(menu);
    auto* image = menu->Find("Play")->GetComponent<Image>();
    ASSERT_TRUE(image && image->GetSprite());
    EXPECT_EQ(image->GetSprite()->PixelsPerUnit, 128);
    EXPECT_EQ(image->GetSprite()->Pivot.y, 0);
    EXPECT_EQ(image->Type(), Image::ImageType::Filled);
    EXPECT_EQ(image->GetFillMethod(), Image::FillMethod::Horizontal);
    EXPECT_EQ(menu->Find("Play/Label")->GetComponent<Text>()->Style().Horizontal, HorizontalAlign::Left);
    auto* brush = menu->Find("Brush")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(brush->GetMaskInteraction(), MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(brush->GetMaterial()->Name(), "Materials/Test");

    // The button sits 100..220 above the bottom centre; the label does not take the press.
    Tap({360, 160});
    // The target "/#ClickCounter" leads to the component on the template's root, so the count is
    // read from menu and not from the Play node.
    auto* counter = menu->GetComponent<ClickCounter>();
    EXPECT_EQ(counter->Clicks, 1);
    EXPECT_EQ(counter->LastArg, "castle");
}

TEST_F(UiTemplate, BadValuesFailTheLoad) {
    // One bad value per entry: a Type name, a missing sprite file, negative pixels per unit, and a
    // pivot whose x is not a number.
    const char* bad[] = {
        R"({"name": "A", "components": [{"class": "Image", "Type": "Sliced"}]})",
        R"({"name": "B", "components": [{"class": "Image", "Sprite": "Sprites/Demo/NoSuch.svg"}]})",
        R"({"name": "C", "components": [{"class": "Image", "Sprite": "Sprites/Demo/Star.svg@-3"}]})",
        R"({"name": "D", "components": [{"class": "Image", "Sprite": "Sprites/Demo/Star.svg@100@x,1"}]})",
    };
    for (const char* text : bad) {
        // A new string for each entry, so a message left by the one before cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(Resources::Compile(ordered_json::parse(text), "bad", error)) << text;
        EXPECT_FALSE(error.empty());
    }
}
