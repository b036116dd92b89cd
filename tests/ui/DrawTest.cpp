/*
 * Renders small canvases and checks the pixels read back, along with a few text measurements.
 * UiDraw uses a 16 x 16 canvas, so shapes can be placed to the pixel and compared through single
 * samples or a coarse grid; UiText uses a wider one to find where the ink falls. Changes to the
 * scene are followed by a tick before pixels are read. Pixel rows count from the top while canvas
 * y runs upwards, so a box at the canvas's bottom left shows up in high pixel rows.
 */
#include "UiFixture.h"
#include "engine/render/Camera.h"

using namespace engine;

// A 16 x 16 canvas, one canvas unit per pixel.
class UiDraw : public UiFixture {
protected:
    void SetUp() override {
        Start(16, 16);
        canvas = MakeCanvas(600, {16, 16});
    }
    // Filled pixels as a 4 x 4 grid of quadrant samples (row 0 = top), '#' filled.
    std::string Grid() {
        std::string s;
        for (int y = 2; y < 16; y += 4) {
            // Samples pixels 2, 6, 10 and 14, inside each 4-pixel cell and off its edges. Only red
            // is tested, so shapes checked with the grid are drawn in red.
            for (int x = 2; x < 16; x += 4) s += At(x, y).r > 128 ? '#' : '.';
            s += '/';
        }
        return s;
    }
    Canvas* canvas;
};

TEST_F(UiDraw, FillAmountsCutTheImage) {
    auto* img = ImageBox(canvas->NodePtr(), "Bar", {0, 0}, {16, 16}, {1, 0, 0, 1});
    img->SetType(Image::ImageType::Filled);
    // Origin picks the starting edge: 0 is left and 1 right for Horizontal, 0 bottom and 1 top for
    // Vertical, while Radial360 takes 0 as bottom and 2 as top. Expected grids list rows from the
    // top: a quarter filled from the right is the last column, "...#" in each row.
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        const char* grid;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.5f, "##../##../##../##../"},
        {Image::FillMethod::Horizontal, 1, true, 0.25f, "...#/...#/...#/...#/"},
        {Image::FillMethod::Vertical, 0, true, 0.5f, "..../..../####/####/"},
        {Image::FillMethod::Vertical, 1, true, 0.25f, "####/..../..../..../"},
        // Radial from the bottom, clockwise: bottom-left quarter first.
        {Image::FillMethod::Radial360, 0, true, 0.25f, "..../..../##../##../"},
        {Image::FillMethod::Radial360, 0, true, 0.75f, "####/####/##../##../"},
        {Image::FillMethod::Radial360, 0, false, 0.25f, "..../..../..##/..##/"},
        {Image::FillMethod::Radial360, 2, true, 0.5f, "..##/..##/..##/..##/"},  // from the top, clockwise: right half
        {Image::FillMethod::Radial360, 0, true, 1.0f, "####/####/####/####/"},
        {Image::FillMethod::Horizontal, 0, true, 0.0f, "..../..../..../..../"},
    };
    // One image serves every case, so all four settings are written each time and nothing carries
    // over from the case before.
    for (const Case& c : cases) {
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(c.amount);
        world.Tick();
        EXPECT_EQ(Grid(), c.grid) << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    img->SetFillAmount(7);  // clamped
    EXPECT_EQ(img->FillAmount(), 1);
}

TEST_F(UiDraw, AlphaGroupsMultiplyAndSiblingOrderDraws) {
    auto* back = ImageBox(canvas->NodePtr(), "Back", {0, 0}, {16, 16}, {0, 0, 1, 1});
    auto* front = ImageBox(canvas->NodePtr(), "Front", {0, 0}, {16, 16}, {1, 0, 0, 1});
    world.Tick();
    EXPECT_EQ(At(8, 8).r, 255);
    front->GetNode().SetAsFirstSibling();  // now drawn first: blue on top
    world.Tick();
    EXPECT_EQ(At(8, 8).b, 255);
    EXPECT_EQ(At(8, 8).r, 0);
    // The group sits on the image's own node and still multiplies with its alpha: 0.5 * 0.5 =
    // 0.25, leaving red at 255 * 0.75 = 191 and blue at 255 * 0.25 = 64.
    auto* group = back->GetNode().AddComponent<AlphaGroup>();
    group->SetAlpha(0.5f);
    back->SetAlpha(0.5f);  // 0.25 in all over the red
    world.Tick();
    const Px p = At(8, 8);
    EXPECT_TRUE(Near(p.r, 191)) << p.r;
    EXPECT_TRUE(Near(p.b, 64)) << p.b;
}

TEST_F(UiDraw, CanvasesStackBySortingOrder) {
    Canvas* top = MakeCanvas(800, {16, 16});
    // Covers pixels 4..12 around the centre, so (8, 8) shows the popup and (1, 1) the screen
    // behind it.
    ImageBox(top->NodePtr(), "Popup", {0, 0}, {8, 8}, {0, 1, 0, 1});
    ImageBox(canvas->NodePtr(), "Screen", {0, 0}, {16, 16}, {1, 0, 0, 1});  // created later, order 600
    world.Tick();
    EXPECT_EQ(At(8, 8).g, 255);
    EXPECT_EQ(At(1, 1).r, 255);
    // Falls below the other canvas's 600, so the full-size red image now hides the popup.
    top->SetSortingOrder(500);
    world.Tick();
    EXPECT_EQ(At(8, 8).r, 255);
    EXPECT_EQ(At(8, 8).g, 0);
}

TEST_F(UiDraw, UiDrawsOverTheCameraImage) {
    auto* camNode = world.CreateNode("Main");
    camNode->SetTag("MainCamera");
    auto* cam = camNode->AddComponent<Camera>();
    cam->BackgroundColor = {0, 0, 1, 1};
    ImageBox(canvas->NodePtr(), "Corner", {-4, -4}, {8, 8}, {1, 0, 0, 1});  // bottom-left quarter
    world.Tick();
    // Row 13 is near the bottom, inside the red corner; (13, 2) is at the top right, where the
    // camera's blue remains.
    EXPECT_EQ(At(2, 13).r, 255);
    EXPECT_EQ(At(13, 2).b, 255);
}

TEST_F(UiDraw, RectMaskClipsDrawing) {
    auto* view = Box(canvas->NodePtr(), "View", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {8, 8});  // bottom-left quarter
    view->GetNode().AddComponent<RectMask>();
    // The offset centres the content on the canvas, so without the mask it would fill the whole
    // grid.
    auto* content = ImageBox(&view->GetNode(), "Content", {4, 4}, {16, 16}, {1, 0, 0, 1});
    (void)content;
    world.Tick();
    EXPECT_EQ(Grid(), "..../..../##../##../");
}

TEST_F(UiDraw, EmptyRectMaskHidesItsContent) {
    // A mask with no area must clip everything, not count as having no mask; one zero side is
    // enough.
    for (Vec2 size : {Vec2{0, 8}, Vec2{8, 0}, Vec2{0, 0}}) {
        auto* view = Box(canvas->NodePtr(), "View", {0, 0}, {0, 0}, {0, 0}, {0, 0}, size);
        view->GetNode().AddComponent<RectMask>();
        ImageBox(&view->GetNode(), "Content", {4, 4}, {16, 16}, {1, 0, 0, 1});
        world.Tick();
        EXPECT_EQ(Grid(), "..../..../..../..../") << size.x << "x" << size.y;
        // Removes the view so that the next size starts from an empty canvas.
        world.DestroyImmediate(&view->GetNode());
    }
}

class UiText : public UiFixture {
protected:
    void SetUp() override { Start(200, 60); }
};

TEST_F(UiText, TextIsSetInsideItsBoxByAlignment) {
    Canvas* c = MakeCanvas(700, {200, 60});
    auto* rt = Box(c->NodePtr(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = rt->GetNode().AddComponent<Text>("Hi");
    text->SetFontSize(40);
    text->SetColor({1, 1, 1, 1});
    // Returns the first and last pixel columns holding bright red, reading the first of four bytes
    // per pixel. With nothing drawn it returns 1000 and -1, which the assertion on l1 catches.
    auto inkColumns = [&] {
        const auto px = renderer->ReadCanvas();
        int minX = 1000, maxX = -1;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                if (px[(y * 200 + x) * 4] > 128) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        return std::make_pair(minX, maxX);
    };
    text->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    world.Tick();
    auto [l0, l1] = inkColumns();
    ASSERT_GE(l1, 0) << "no text drawn";
    EXPECT_LT(l0, 10);
    text->SetAlignment(HorizontalAlign::Right, VerticalAlign::Middle);
    world.Tick();
    auto [r0, r1] = inkColumns();
    EXPECT_GT(r1, 190);
    // Alignment may shift the text but not change its width; two pixels allow for edge smoothing.
    EXPECT_NEAR(r1 - r0, l1 - l0, 2);
    text->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    world.Tick();
    auto [c0, c1] = inkColumns();
    EXPECT_NEAR((c0 + c1) / 2.0, 100, 3);
}

TEST_F(UiDraw, TextWrapsAtTheBoxWidthAndMeasures) {
    auto* rt = Box(canvas->NodePtr(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 100});
    auto* text = rt->GetNode().AddComponent<Text>("Please put your doll on the salon chair");
    text->SetFontSize(30);
    // The box is 1000 wide, so the sentence fits on one line and this is the height of a single
    // line.
    const float oneLine = text->PreferredHeight();
    EXPECT_GT(oneLine, 20);
    EXPECT_GT(text->PreferredWidth(), 300);
    // The sentence is over 300 wide, so a width of 150 needs at least three lines. No tick runs in
    // between: measuring follows the new size at once.
    rt->SetSizeDelta({150, 100});
    EXPECT_GT(text->PreferredHeight(), oneLine * 2.5f);  // several lines
    text->SetText("");
    EXPECT_EQ(text->PreferredWidth(), 0);
    text->SetText("Ünïcødé ✓ ☃");  // the fallback font covers what Quicksand lacks
    EXPECT_GT(text->PreferredWidth(), 0);
    // The bytes FF and FE cannot occur in valid UTF-8, so this checks that malformed text still
    // gets measured.
    text->SetText(std::string("bad \xff\xfe utf8"));
    EXPECT_GT(text->PreferredWidth(), 0);
}
