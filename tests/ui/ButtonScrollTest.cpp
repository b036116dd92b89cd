/*
 * Drives buttons and scroll lists with simulated pointer events and checks clicks, tints and
 * content positions. UiInput sets up a 720 x 1280 screen with one canvas and counts clicks from
 * the buttons it makes; UiScroll adds a masked vertical list on top of that. Pointer events are
 * fed and followed by a world tick, so press, move and release fall in separate frames. Positions
 * have their origin at the bottom left with y up, which is why dragging up raises the content's y.
 */
#include "UiFixture.h"

using namespace engine;

class UiInput : public UiFixture {
protected:
    void SetUp() override {
        Start(720, 1280);
        canvas = MakeCanvas(600);
    }
    // Puts the Button on the image's own node and adds a listener that counts into the shared
    // clicks, so tests that need to tell two buttons apart must replace it.
    Button* MakeButton(Node* parent, Vec2 pos, Vec2 size) {
        auto* img = ImageBox(parent, "Button", pos, size);
        auto* b = img->GetNode().AddComponent<Button>();
        b->AddListener([this] { ++clicks; });
        return b;
    }
    Canvas* canvas;
    int clicks = 0;
};

TEST_F(UiInput, ReleaseOverTheButtonClicks) {
    Button* button = MakeButton(canvas->NodePtr(), {0, 0}, {200, 100});  // x 260..460, y 590..690
    auto* label = Box(&button->GetNode(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label->GetNode().AddComponent<Text>("OK");  // a press on the label reaches the button
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    Tap({100, 100});  // elsewhere
    EXPECT_EQ(clicks, 1);

    // Pressed: the pressed tint shows until the release; released off the button: no click.
    PointerInput::Feed(PointerInput::Action::Down, {300, 600});
    world.Tick();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->TargetGraphic()->StateTint(), button->PressedColor);
    // x 600 lies outside the button's 260..460, so the release that follows must not click.
    PointerInput::Feed(PointerInput::Action::Move, {600, 600});
    world.Tick();
    PointerInput::Feed(PointerInput::Action::Up, {600, 600});
    world.Tick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->TargetGraphic()->StateTint(), button->NormalColor);
}

TEST_F(UiInput, NotInteractableButtonsIgnorePresses) {
    Button* button = MakeButton(canvas->NodePtr(), {0, 0}, {200, 100});
    auto* group = canvas->NodePtr()->AddComponent<AlphaGroup>();
    struct Case { bool own, group; int clicks; };
    const Case cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const Case& c : cases) {
        clicks = 0;
        // Both switches have to be on for a click; either one off also shows the disabled tint.
        button->SetInteractable(c.own);
        group->SetInteractable(c.group);
        Tap({360, 640});
        EXPECT_EQ(clicks, c.clicks) << c.own << c.group;
        if (!c.clicks) {
            EXPECT_EQ(button->TargetGraphic()->StateTint(), button->DisabledColor);
        }
    }
    // A group that stops raycasts lets the press through to what is below.
    group->SetInteractable(true);
    // Both switches are back on, so blocked raycasts are the one thing left that can stop the
    // click.
    button->SetInteractable(true);
    group->SetBlocksRaycasts(false);
    clicks = 0;
    Tap({360, 640});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiInput, TopmostButtonTakesTheClick) {
    int under = 0;
    Button* low = MakeButton(canvas->NodePtr(), {0, 0}, {200, 100});
    // Drops the listener from MakeButton, so this button counts into under and the popup's into
    // clicks.
    low->RemoveAllListeners();
    low->AddListener([&] { ++under; });
    // Order 800 lies above the fixture's 600. The popup button covers x 310..410 and the lower one
    // 260..460, so x 440 reaches the lower one alone.
    Canvas* popup = MakeCanvas(800);
    MakeButton(popup->NodePtr(), {0, 0}, {100, 100});
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(under, 0);
    Tap({440, 640});  // only the lower button is there
    EXPECT_EQ(under, 1);
}

TEST_F(UiInput, ButtonDestroyedByItsOwnClickIsSafe) {
    Button* button = MakeButton(canvas->NodePtr(), {0, 0}, {200, 100});
    // Runs between two counting listeners: the one from MakeButton and the one added next, which
    // together give 2.
    button->AddListener([&] { world.DestroyImmediate(button->NodePtr()); });
    button->AddListener([&] { ++clicks; });  // listeners are copied: still runs
    Tap({360, 640});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(world.FindNode("Button"), nullptr);
}

// A 300-unit-tall viewport at the bottom-left showing a 1000-unit-tall column of rows.
class UiScroll : public UiInput {
protected:
    void SetUp() override {
        UiInput::SetUp();
        auto* view = Box(canvas->NodePtr(), "View", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 300});
        // Gives the viewport a graphic of its own, so a press between rows still lands on the
        // list.
        view->GetNode().AddComponent<Image>();
        view->GetNode().AddComponent<RectMask>();
        list = view->GetNode().AddComponent<ScrollList>();
        list->Movement = ScrollList::MovementType::Clamped;
        // Anchored and pivoted at the viewport's top edge: y 0 shows the top of the column and
        // larger y shows lower rows. The width delta of 0 keeps it as wide as the viewport.
        content = Box(&view->GetNode(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
        list->SetContent(content);
        list->OnValueChanged.Connect([this](Vec2 v) { changes.push_back(v.y); });
        row = MakeButton(&content->GetNode(), {0, 0}, {200, 80});
        auto* rowRt = row->GetNode().GetComponent<RectTransform>();
        // MakeButton centres the row, so anchors and pivot are moved to hang it from the content's
        // top edge.
        rowRt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rowRt->SetPivot({0.5f, 1});
        rowRt->SetAnchoredPosition({0, 0});  // the top row: y 220..300 at the start
        world.Tick();
    }
    // Moves the pointer in equal steps, one per frame, and releases at the last point. Fewer
    // frames mean a faster drag and so more speed left at release.
    void Drag(Vec2 from, Vec2 to, int frames = 10) {
        PointerInput::Feed(PointerInput::Action::Down, from);
        world.Tick();
        for (int i = 1; i <= frames; ++i) {
            PointerInput::Feed(PointerInput::Action::Move, from + (to - from) * (static_cast<float>(i) / frames));
            world.Tick();
        }
        PointerInput::Feed(PointerInput::Action::Up, to);
        world.Tick();
    }
    ScrollList* list;
    RectTransform* content;
    Button* row;
    std::vector<float> changes;
};

TEST_F(UiScroll, StartsAtTheTopAndDragsWithinBounds) {
    EXPECT_NEAR(list->NormalizedPosition().y, 1, 1e-4f);
    // Without inertia the content stays where the release left it, so positions can be worked out
    // exactly.
    list->Inertia = false;
    Drag({100, 100}, {100, 300});  // drag up by 200: shows lower rows
    EXPECT_NEAR(content->AnchoredPosition().y, 200, 1.0f);
    // The scroll range is 1000 - 300 = 700, and the normalized position falls from 1 at the top to
    // 0 at the bottom.
    EXPECT_NEAR(list->NormalizedPosition().y, 1 - 200.0f / 700, 1e-3f);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), list->NormalizedPosition().y, 1e-4f);
    // Asks for 200 + 1100 = 1300 and is held at 700.
    Drag({100, 100}, {100, 1200});  // far beyond the end: clamped at the bottom
    EXPECT_NEAR(list->NormalizedPosition().y, 0, 1e-3f);
    Drag({100, 290}, {100, -900});  // and back past the top
    EXPECT_NEAR(list->NormalizedPosition().y, 1, 1e-3f);
    EXPECT_EQ(clicks, 0);  // drags that began on the row never click it
    list->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(content->AnchoredPosition().y, 350, 1e-2f);
}

TEST_F(UiScroll, InertiaCarriesOnAfterRelease) {
    // 100 units in 5 frames leaves the content far from both ends, so there is room to coast.
    Drag({100, 50}, {100, 150}, 5);
    const float atRelease = content->AnchoredPosition().y;
    EXPECT_GT(list->Velocity().y, 0);
    for (int i = 0; i < 30; ++i) world.Tick();
    EXPECT_GT(content->AnchoredPosition().y, atRelease + 5);
    // Ten seconds. The comparison with 0 is exact, so the velocity has to stop and not just
    // shrink.
    for (int i = 0; i < 600; ++i) world.Tick();
    EXPECT_EQ(list->Velocity().y, 0);  // it comes to rest
}

TEST_F(UiScroll, ElasticSpringsBack) {
    list->Movement = ScrollList::MovementType::Elastic;
    list->Inertia = false;
    Drag({100, 250}, {100, 150});  // pulling the top down past its edge
    EXPECT_LT(content->AnchoredPosition().y, 0);
    EXPECT_GT(content->AnchoredPosition().y, -100);  // rubber band: less than the pull
    // The spring has to work with inertia off, since the list has it disabled here.
    for (int i = 0; i < 120; ++i) world.Tick();
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
}

TEST_F(UiScroll, TapOnARowClicksAndClippedRowsAreNotHit) {
    Tap({100, 260});
    EXPECT_EQ(clicks, 1);
    // Content y becomes 700, which puts the row at y 920..1000, so the same tap no longer meets
    // it.
    list->SetNormalizedPosition({0, 0});  // the row scrolls out above the viewport
    world.Tick();
    Tap({100, 260});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInput, HorizontalListMapsNormalizedPositionToContent) {
    auto* view = Box(canvas->NodePtr(), "Strip", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 100});
    view->GetNode().AddComponent<Image>();
    auto* list = view->GetNode().AddComponent<ScrollList>();
    list->Horizontal = true;
    list->Vertical = false;
    list->Movement = ScrollList::MovementType::Clamped;
    list->Inertia = false;
    // The range is 1400 - 400 = 1000. Scrolling right moves the strip left, so 0.25 gives x -250.
    auto* strip = Box(&view->GetNode(), "Swatches", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1400, 0});
    list->SetContent(strip);
    struct Case { float normalized, contentX; };
    const Case cases[] = {{0, 0}, {1, -1000}, {0.25f, -250}};
    for (const Case& c : cases) {
        list->SetHorizontalNormalizedPosition(c.normalized);
        EXPECT_NEAR(strip->AnchoredPosition().x, c.contentX, 1e-2f);
        EXPECT_NEAR(list->HorizontalNormalizedPosition(), c.normalized, 1e-4f);
    }
    // Starts from the loop's last case, x -250, so 100 to the left ends at -350.
    PointerInput::Feed(PointerInput::Action::Down, {300, 50});
    world.Tick();
    PointerInput::Feed(PointerInput::Action::Move, {200, 80});  // left by 100; vertical ignored
    world.Tick();
    PointerInput::Feed(PointerInput::Action::Up, {200, 80});
    world.Tick();
    EXPECT_NEAR(strip->AnchoredPosition().x, -350, 1.0f);
    EXPECT_NEAR(strip->AnchoredPosition().y, 0, 1e-4f);
    EXPECT_NEAR(list->ContentBounds().Width(), 1400, 1e-2f);
}
