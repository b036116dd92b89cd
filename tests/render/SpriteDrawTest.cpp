#include "RenderFixture.h"

using namespace engine;

TEST_F(RenderFixture, SpriteAtKnownWorldPointLandsOnExpectedPixels) {
    // A 1 x 1 unit sprite centred at (0.5, 0.5) covers world [0,1] x [0,1]: the top-right quarter.
    AddSprite(Solid(Color{1, 0, 0, 1}), {0.5f, 0.5f, 0});
    world.Tick();
    EXPECT_EQ(At(8, 0).r, 255);    // just inside the top-left of the quarter
    EXPECT_EQ(At(15, 7).r, 255);   // its bottom-right pixel
    EXPECT_EQ(At(7, 7).a, 0);      // left of it
    EXPECT_EQ(At(8, 8).a, 0);      // below it
}

TEST_F(RenderFixture, CameraPositionAndSizeMoveTheImage) {
    AddSprite(Solid(Color{0, 1, 0, 1}), {0.5f, 0.5f, 0});
    cameraNode->SetPosition({0.5f, 0.5f, -10});  // sprite now at the centre
    camera->OrthographicSize = 2;                 // 4 pixels per unit: the sprite is 4 px wide
    world.Tick();
    EXPECT_EQ(At(6, 6).g, 255);
    EXPECT_EQ(At(9, 9).g, 255);
    EXPECT_EQ(At(5, 8).a, 0);
    EXPECT_EQ(At(10, 8).a, 0);
}

TEST_F(RenderFixture, SortingOrderThenCreationOrderDecideWhatIsOnTop) {
    struct Case { int firstOrder, secondOrder; int expectRed; };
    const Case cases[] = {
        {5, 1, 255},  // first has the higher order: red on top
        {1, 5, 0},    // second higher: green on top
        {3, 3, 0},    // tie: the later created (green) draws last
    };
    for (const Case& c : cases) {
        auto* a = AddSprite(Solid(Color{1, 0, 0, 1}), {0, 0, 0}, c.firstOrder);
        auto* b = AddSprite(Solid(Color{0, 1, 0, 1}), {0, 0, 0}, c.secondOrder);
        world.Tick();
        EXPECT_EQ(At(8, 8).r, c.expectRed) << c.firstOrder << " vs " << c.secondOrder;
        world.DestroyImmediate(a->NodePtr());
        world.DestroyImmediate(b->NodePtr());
    }
}

TEST_F(RenderFixture, TintAndAlphaMultiplyTheSprite) {
    camera->BackgroundColor = Color{0, 0, 1, 1};
    auto* sr = AddSprite(Solid(Color::White()), {0, 0, 0});
    sr->SetColor({1, 0.5f, 0, 1});
    sr->SetAlpha(0.5f);
    world.Tick();
    const Px p = At(8, 8);
    EXPECT_TRUE(Near(p.r, 128)) << p.r;  // white * (1, .5, 0) at half over blue
    EXPECT_TRUE(Near(p.g, 64)) << p.g;
    EXPECT_TRUE(Near(p.b, 128)) << p.b;
    EXPECT_EQ(p.a, 255);
}

TEST_F(RenderFixture, HiddenDisabledAndCulledSpritesAreNotDrawn) {
    auto* inactive = AddSprite(Solid(Color{1, 0, 0, 1}), {-0.5f, 0.5f, 0});
    inactive->GetNode().SetActive(false);
    auto* disabled = AddSprite(Solid(Color{1, 0, 0, 1}), {0.5f, 0.5f, 0});
    disabled->SetEnabled(false);
    auto* culled = AddSprite(Solid(Color{1, 0, 0, 1}), {0.5f, -0.5f, 0});
    culled->GetNode().SetLayer(Layers::NameToLayer("UI"));
    camera->CullingMask = Layers::ALL & ~Layers::Mask(Layers::NameToLayer("UI"));
    world.Tick();
    EXPECT_EQ(At(4, 4).a, 0);
    EXPECT_EQ(At(12, 4).a, 0);
    EXPECT_EQ(At(12, 12).a, 0);
    culled->GetNode().SetLayer(0);
    world.Tick();
    EXPECT_EQ(At(12, 12).r, 255);
}

TEST_F(RenderFixture, FlipAndRotationMapTheTextureCorners) {
    // Left half red, right half green.
    std::vector<uint8_t> rgba(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &rgba[(y * 8 + x) * 4];
            p[0] = x < 4 ? 255 : 0;
            p[1] = x < 4 ? 0 : 255;
            p[3] = 255;
        }
    auto sprite = Sprite::Create(Texture::FromPixels(8, 8, rgba), 4);  // 2 x 2 units: fills the view
    auto* sr = AddSprite(sprite, {0, 0, 0});
    world.Tick();
    EXPECT_EQ(At(2, 8).r, 255);
    EXPECT_EQ(At(13, 8).g, 255);
    sr->SetFlipX(true);
    world.Tick();
    EXPECT_EQ(At(2, 8).g, 255);
    EXPECT_EQ(At(13, 8).r, 255);
    sr->SetFlipX(false);
    sr->GetNode().SetRotation(90);  // counter-clockwise: the left half goes to the bottom
    world.Tick();
    EXPECT_EQ(At(8, 13).r, 255);
    EXPECT_EQ(At(8, 2).g, 255);
    sr->GetNode().SetRotation(0);
    sr->GetNode().SetLocalScale({-1, 1, 1});  // mirrored by the transform
    world.Tick();
    EXPECT_EQ(At(2, 8).g, 255);
}

TEST_F(RenderFixture, RotatedSpriteCoversItsDiamond) {
    // A 1 x 1 unit square turned 45 degrees: a diamond reaching 0.707 units from the centre.
    auto* sr = AddSprite(Solid(Color{1, 1, 1, 1}), {0, 0, 0});
    sr->GetNode().SetRotation(45);
    world.Tick();
    EXPECT_EQ(At(8, 8).a, 255);
    EXPECT_EQ(At(8, 3).a, 255);   // (0.06, 0.56): beyond the unturned square, inside the diamond
    EXPECT_EQ(At(3, 8).a, 255);   // (-0.56, -0.06); the software rotation may be a pixel off at the rim
    EXPECT_EQ(At(4, 4).a, 0);     // (-0.44, 0.44): a corner of the unturned square, now empty
    EXPECT_EQ(At(11, 11).a, 0);
}

TEST_F(RenderFixture, BoundsFollowPivotScaleAndRotation) {
    auto sprite = Sprite::Create(Solid(Color::White(), 8, 8)->Tex, 8, {0, 0});  // pivot bottom-left
    auto* sr = AddSprite(sprite, {1, 2, 0});
    Rect b = sr->Bounds();
    EXPECT_FLOAT_EQ(b.xMin, 1);
    EXPECT_FLOAT_EQ(b.yMin, 2);
    EXPECT_FLOAT_EQ(b.xMax, 2);
    EXPECT_FLOAT_EQ(b.yMax, 3);
    sr->GetNode().SetLocalScale({2, 3, 1});
    sr->GetNode().SetRotation(180);
    b = sr->Bounds();
    EXPECT_NEAR(b.xMin, -1, 1e-4);
    EXPECT_NEAR(b.yMin, -1, 1e-4);
    EXPECT_NEAR(b.xMax, 1, 1e-4);
    EXPECT_NEAR(b.yMax, 2, 1e-4);
}

TEST_F(RenderFixture, SortingOrderIsWhatPickingSees) {
    auto* sr = AddSprite(Solid(Color::White()), {0, 0, 0}, 42);
    EXPECT_EQ(Renderer::SortingOrderOf(sr->GetNode()), 42);
    auto* parent = world.CreateNode("Parent");
    sr->GetNode().SetParent(parent);
    EXPECT_EQ(Renderer::SortingOrderOf(*parent), 42);  // taken from below when it has none
    sr->SetSortingOrder(200);
    EXPECT_EQ(Renderer::SortingOrderOf(sr->GetNode()), 200);
}
