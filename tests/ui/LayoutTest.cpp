#include "UiFixture.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.xMin, x0, 0.01f);
    EXPECT_NEAR(r.yMin, y0, 0.01f);
    EXPECT_NEAR(r.xMax, x1, 0.01f);
    EXPECT_NEAR(r.yMax, y1, 0.01f);
}

}  // namespace

// A badge 100 x 50 pinned 20 / 30 units from the top-right corner, and a panel stretched
// with a 10-unit margin, on a phone and on a tablet, matching width or height.
TEST_F(UiFixture, AnchorsFollowTheScreenAtPhoneAndTabletSizes) {
    struct Case {
        int w, h;
        float match;
        float scale;       // screen pixels per canvas unit
        float canvasW, canvasH;
    };
    const Case cases[] = {
        {720, 1280, 0, 1.0f, 720, 1280},
        {1536, 2048, 0, 1536.0f / 720, 720, 960},    // match width
        {1536, 2048, 1, 2048.0f / 1280, 960, 1280},  // match height
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        Canvas* canvas = MakeCanvas(0, {720, 1280}, c.match);
        Node* root = canvas->NodePtr();
        canvas->Layout();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas->Size().x, c.canvasW, 0.01f);
        EXPECT_NEAR(canvas->Size().y, c.canvasH, 0.01f);

        auto* badge = Box(root, "Badge", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50});
        const float s = c.scale;
        ExpectRect(badge->ScreenRect(), (c.canvasW - 120) * s, (c.canvasH - 80) * s, (c.canvasW - 20) * s,
                   (c.canvasH - 30) * s);

        auto* panel = Box(root, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        panel->SetOffsetMin({10, 10});
        panel->SetOffsetMax({-10, -10});
        ExpectRect(panel->ScreenRect(), 10 * s, 10 * s, (c.canvasW - 10) * s, (c.canvasH - 10) * s);

        // A child centred in the panel, bottom-anchored child of the child.
        auto* inner = Box(&panel->GetNode(), "Inner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        auto* foot = Box(&inner->GetNode(), "Foot", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 20});
        const float cx = c.canvasW / 2, cy = c.canvasH / 2;
        ExpectRect(inner->ScreenRect(), (cx - 100) * s, (cy - 50) * s, (cx + 100) * s, (cy + 50) * s);
        ExpectRect(foot->ScreenRect(), (cx - 100) * s, (cy - 45) * s, (cx + 100) * s, (cy - 25) * s);
        world.DestroyImmediate(root);
    }
}

TEST_F(UiFixture, MovingTheNodeAndSettingTheAnchoredPositionAreTheSame) {
    Screen::SetSize(720, 1280);
    Canvas* canvas = MakeCanvas();
    auto* box = Box(canvas->NodePtr(), "Box", {0, 0}, {0, 0}, {0, 0}, {50, 60}, {10, 10});
    canvas->Layout();
    EXPECT_EQ(box->ScreenRect().xMin, 50);
    // A tween moving the node's local position moves the anchored position with it.
    const Vec3 local = box->GetNode().LocalPosition();
    box->GetNode().SetLocalPosition({local.x + 100, local.y, 0});
    EXPECT_NEAR(box->AnchoredPosition().x, 150, 1e-4f);
    EXPECT_NEAR(box->ScreenRect().xMin, 150, 1e-4f);
    // Resizing the parent keeps the anchored position, so the box follows its anchor.
    box->SetAnchors({1, 0}, {1, 0});
    EXPECT_NEAR(box->AnchoredPosition().x, 150, 1e-4f);
    EXPECT_NEAR(box->ScreenRect().xMin, 870, 1e-4f);
    // Scale on the node scales the box about its pivot.
    box->GetNode().SetLocalScale({2, 2, 1});
    const Rect r = box->ScreenRect();
    EXPECT_NEAR(r.xMin, 870, 1e-4f);
    EXPECT_NEAR(r.Width(), 20, 1e-4f);
}

TEST_F(UiFixture, NativeSizeAndPreserveAspect) {
    Screen::SetSize(720, 1280);
    Canvas* canvas = MakeCanvas();
    auto* img = ImageBox(canvas->NodePtr(), "Pic", {0, 0}, {10, 10});
    auto tex = Texture::FromPixels(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255));
    img->SetSprite(Sprite::Create(tex, 200));  // 200 ppu: half size at 100 per unit
    img->SetNativeSize();
    EXPECT_NEAR(img->GetRectTransform()->Size().x, 32, 1e-4f);
    EXPECT_NEAR(img->GetRectTransform()->Size().y, 16, 1e-4f);
    img->GetRectTransform()->SetSizeDelta({100, 100});
    img->SetPreserveAspect(true);
    const Rect drawn = img->DrawnRect();
    EXPECT_NEAR(drawn.Width(), 100, 1e-4f);
    EXPECT_NEAR(drawn.Height(), 50, 1e-4f);
}
