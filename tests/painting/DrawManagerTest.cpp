#include <cstdlib>

#include "PaintingFixture.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr unsigned SOLID0 = 0xFF5A8A;  // first colour of "Colors/Solid"
constexpr unsigned SOLID1 = 0xFF9F43;

class DrawManagerTest : public PaintingFixture {
protected:
    // Spray is soft at its rim: a few dabs leave the colour within a few steps.
    static bool Painted(Px px, unsigned colour) { return Near(px, Hex(colour), 12); }
    // Writes the composite for a person to look at when PLAYHOUSE_SHOTS names a folder.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("PLAYHOUSE_SHOTS")) draw->CombineTarget()->SavePng(std::string(dir) + "/" + name + ".png");
    }
};

TEST_F(DrawManagerTest, OpensTheStoredTemplateCleanWithSprayAndItsFirstColour) {
    DrawDress* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(draw->CurrentDress(), nullptr);
    EXPECT_EQ(draw->CurrentDress()->Id(), 35);
    ASSERT_NE(draw->SelectedTab(), nullptr);
    EXPECT_EQ(draw->SelectedTab()->Type(), Configs::TypeTool::Spray);
    EXPECT_EQ(draw->ListColorPreview().size(), 20u);
    EXPECT_EQ(draw->IndexBrush(), 0);
    Frames(2);
    Shot("open35");
    const Px skirt = CompositeAt(PartCentre("Skirt"));
    EXPECT_EQ(skirt.a, 255);
    EXPECT_TRUE(Near(skirt, TextureAt(draw->DefaultLook(), PartCentre("Skirt")))) << skirt.r << "," << skirt.g;
    EXPECT_EQ(CompositeAt({2.4f, 3.4f}).a, 0);  // outside the dress: nothing
}

// A stroke over the skirt colours the skirt under the finger and nothing beyond it: not
// the bodice it runs into, not the empty view around the dress.
TEST_F(DrawManagerTest, AStrokeStaysInsideThePartUnderTheFinger) {
    OpenScreen();
    const engine::Vec2 skirt = PartCentre("Skirt");
    const engine::Vec2 bodice = PartCentre("Bodice");
    const Px bodiceBefore = CompositeAt(bodice);
    // From the skirt up over the bodice and out to the side of the dress.
    _finger = skirt;
    Press(skirt);
    EXPECT_EQ(draw->MaskedPart(), "Skirt");
    MoveTo(bodice, 6);
    MoveTo({2.3f, bodice.y}, 6);
    Release();
    Frames(1);
    Shot("stroke");
    EXPECT_TRUE(Painted(CompositeAt(skirt), SOLID0)) << CompositeAt(skirt).r;
    EXPECT_TRUE(Near(CompositeAt(bodice), bodiceBefore));
    EXPECT_EQ(CompositeAt({2.3f, bodice.y}).a, 0);
    EXPECT_GT(draw->PaintedFraction(), 0.0f);
    // The brush goes away with the finger and leaves no more paint.
    EXPECT_FALSE(draw->Brush()->GetNode().ActiveSelf());
}

TEST_F(DrawManagerTest, PressesDoNothingBeforeAColourIsChosenOrWhileTheRoomIsShown) {
    draw->LoadDress(35);
    Frames(1);
    Stroke(PartCentre("Skirt"), PartCentre("Skirt") + engine::Vec2{0.3f, 0});
    EXPECT_EQ(draw->PaintedFraction(), 0.0f);
    EXPECT_EQ(draw->MaskedPart(), "");
    OpenScreen();
    controller->IsOnGameplay = true;  // the room view is back: the finger scrolls the room
    Stroke(PartCentre("Skirt"), PartCentre("Skirt") + engine::Vec2{0.3f, 0});
    EXPECT_EQ(draw->PaintedFraction(), 0.0f);
}

// Every change of colour, tool or part bakes: what was painted stays, the paint target is
// wiped, and the next strokes take the new colour.
TEST_F(DrawManagerTest, ABakeAtEachChangeKeepsWhatWasPainted) {
    DrawDress* screen = OpenScreen();
    const engine::Vec2 skirt = PartCentre("Skirt");
    const engine::Vec2 left = skirt + engine::Vec2{-0.4f, 0}, right = skirt + engine::Vec2{0.4f, 0};
    Stroke(left, left + engine::Vec2{0, 0.1f});
    Swatch(1)->OnClickItem();  // colour change
    Frames(1);

    EXPECT_EQ(draw->PaintedFraction(), 0.0f);
    EXPECT_TRUE(Painted(CompositeAt(left), SOLID0));
    Stroke(right, right + engine::Vec2{0, 0.1f});
    EXPECT_TRUE(Painted(CompositeAt(left), SOLID0));
    EXPECT_TRUE(Painted(CompositeAt(right), SOLID1));
    // Part change: the press on the bodice bakes first, then the mask moves there.
    const engine::Vec2 bodice = PartCentre("Bodice");
    _finger = bodice;
    Press(bodice);
    MoveTo(bodice + engine::Vec2{0.05f, 0}, 2);
    Release();
    EXPECT_EQ(draw->MaskedPart(), "Bodice");
    Stroke(bodice, bodice + engine::Vec2{0.05f, 0});
    EXPECT_TRUE(Painted(CompositeAt(bodice), SOLID1));
    EXPECT_TRUE(Painted(CompositeAt(right), SOLID1));
    // Tool change: the roller's first colour; everything painted so far stays.
    Tab(*screen, "Roller")->OnClickTab();
    Frames(1);
    EXPECT_EQ(draw->SelectedTab()->Type(), Configs::TypeTool::Roller);
    EXPECT_TRUE(Painted(CompositeAt(left), SOLID0));
    EXPECT_TRUE(Painted(CompositeAt(bodice), SOLID1));
    Shot("bakes");
}

TEST_F(DrawManagerTest, TheEraserBringsBackTheUnpaintedLook) {
    DrawDress* screen = OpenScreen();
    const engine::Vec2 skirt = PartCentre("Skirt");
    const Px clean = CompositeAt(skirt);
    Stroke(skirt, skirt + engine::Vec2{0.2f, 0});
    ASSERT_TRUE(Painted(CompositeAt(skirt), SOLID0));
    const int bakes = draw->BakesStarted();
    Tab(*screen, "Erase")->OnClickTab();  // bakes at once
    EXPECT_EQ(draw->BakesStarted(), bakes + 1);
    Frames(1);
    for (int i = 0; i < 20; ++i)
        if (Swatch(i)) EXPECT_FALSE(Swatch(i)->GetNode().ActiveSelf()) << i;
    Stroke(skirt, skirt + engine::Vec2{0.2f, 0});
    EXPECT_TRUE(Near(CompositeAt(skirt), clean)) << CompositeAt(skirt).r << " " << clean.r;
    // Choosing the eraser again bakes again but leaves the palette as it is.
    Tab(*screen, "Erase")->OnClickTab();
    EXPECT_EQ(draw->BakesStarted(), bakes + 2);
}

// Bakes are ordered: of two bakes in one frame only the newer applies, and a bake still in
// flight when the dress is cancelled or another opens leaves nothing behind.
TEST_F(DrawManagerTest, ASupersededBakeIsDiscardedAndANewTemplateStartsClean) {
    OpenScreen();
    const engine::Vec2 skirt = PartCentre("Skirt");
    Stroke(skirt, skirt + engine::Vec2{0.2f, 0});
    draw->OnClickColor(2);
    draw->OnClickColor(1);
    const int discarded = draw->BakesDiscarded();
    Frames(1);
    EXPECT_EQ(draw->BakesDiscarded(), discarded + 1);
    EXPECT_EQ(draw->MaterialDraw()->GetTexture(DrawManager::PATTERN_TEX), draw->CurrentColors()[1]->Tex);
    Stroke(skirt, skirt + engine::Vec2{0.2f, 0});
    draw->OnClickColor(3);
    draw->CancelDrawDress();
    Frames(1);
    EXPECT_EQ(draw->MaterialDraw()->GetTexture(DrawManager::COMBINE_TEX), nullptr);
    EXPECT_EQ(draw->TempTexture(), nullptr);
    // The next dress opens with no trace of the last one's paint.
    UserData::SetIndexDrawDress(36);
    OpenScreen();
    EXPECT_EQ(draw->CurrentDress()->Id(), 36);
    EXPECT_EQ(draw->PaintedFraction(), 0.0f);
    const engine::Vec2 skirt36 = PartCentre("Skirt");
    const Px clean = TextureAt(draw->DefaultLook(), skirt36);
    EXPECT_TRUE(Near(CompositeAt(skirt36), clean));
    ASSERT_NE(draw->TempTexture(), nullptr);  // its first bake: the clean dress
    EXPECT_TRUE(Near(TextureAt(draw->TempTexture(), skirt36), clean));
    EXPECT_TRUE(Near(TextureAt(draw->TempTexture(), skirt), TextureAt(draw->DefaultLook(), skirt)));
}

// A replaced bake is released once nothing draws it, so long painting keeps memory flat.
TEST_F(DrawManagerTest, ReplacedBakesAreReleased) {
    OpenScreen();
    std::weak_ptr<engine::Texture> first;
    for (int i = 0; i < 4; ++i) {
        draw->OnClickColor(i % 2);
        Frames(1);
        if (i == 0) first = draw->TempTexture();
    }
    EXPECT_TRUE(first.expired());
    EXPECT_NE(draw->TempTexture(), nullptr);
}

TEST_F(DrawManagerTest, APressOnAnotherPartMovesTheMaskOnlyAfterTheBake) {
    OpenScreen();
    Stroke(PartCentre("Skirt"), PartCentre("Skirt"));
    ASSERT_EQ(draw->MaskedPart(), "Skirt");
    const int bakes = draw->BakesStarted();
    engine::PointerInput::Feed(engine::PointerInput::Action::Down, Screen(PartCentre("Belt")));
    world->Tick();
    EXPECT_EQ(draw->nameMask, "Belt");
    EXPECT_EQ(draw->BakesStarted(), bakes + 1);
    EXPECT_EQ(draw->MaskedPart(), "Belt");  // the bake ran at the end of that frame
    // A press outside every part keeps the mask where it was.
    _finger = {2.4f, 3.2f};
    Release();
    Stroke({2.4f, 3.2f}, {2.3f, 3.2f});
    EXPECT_EQ(draw->MaskedPart(), "Belt");
    EXPECT_EQ(draw->BakesStarted(), bakes + 1);
}

}  // namespace

// While only the brush paints, the texture camera redraws just the boxes it painted: the
// composite must come out exactly as a whole redraw of the same state would make it, through
// a stroke over two parts, a colour change (a bake) and strokes after it.
TEST_F(DrawManagerTest, RedrawingOnlyUnderTheBrushGivesTheWholeRedrawsPicture) {
    OpenScreen();
    engine::Node* camNode = draw->GetNode().Find("CameraTexture");
    ASSERT_NE(camNode, nullptr);
    engine::Camera* textureCamera = camNode->GetComponent<engine::Camera>();
    ASSERT_NE(textureCamera, nullptr);
    auto expectSameAsWholeRedraw = [&](const char* when) {
        const auto limited = draw->CombineTarget()->ReadPixels();
        renderer->RenderCamera(*textureCamera);
        const auto whole = draw->CombineTarget()->ReadPixels();
        ASSERT_EQ(limited.size(), whole.size());
        size_t differing = 0;
        for (size_t i = 0; i < whole.size(); ++i) differing += limited[i] != whole[i];
        EXPECT_EQ(differing, 0u) << when;
    };
    const engine::Vec2 skirt = PartCentre("Skirt"), bodice = PartCentre("Bodice");
    Frames(3);
    expectSameAsWholeRedraw("at rest");
    _finger = skirt + engine::Vec2{-0.4f, 0};
    Press(_finger);
    MoveTo(skirt + engine::Vec2{0.4f, -0.2f}, 8);
    MoveTo(bodice, 6);
    expectSameAsWholeRedraw("during the first stroke");
    Release();
    Frames(2);
    expectSameAsWholeRedraw("after the finger lifted");
    draw->OnClickColor(4);
    Frames(2);
    Stroke(bodice + engine::Vec2{-0.2f, 0}, bodice + engine::Vec2{0.2f, 0.1f});
    Stroke(skirt, skirt + engine::Vec2{0, -0.5f});
    expectSameAsWholeRedraw("after a bake and two more strokes");
    EXPECT_GT(draw->PaintedFraction(), 0.0f);
}
