/*
 * Checks that a bottom control is lifted by the height a banner claims and comes back down when
 * the claim ends or the control is hidden. Each test changes the claim, runs a frame so the
 * component can react, then reads the anchored y. Claims and screen size outlive a test, so they
 * are reset around each one.
 */
#include <gtest/gtest.h>

#include "../game_core/GameCoreFixture.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "ui/AboveBanner.h"
#include "ui/BannerSpace.h"

namespace {

// A bottom control on a half-size phone screen: one canvas unit is half a screen pixel.
class AboveBannerTest : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        BannerSpace::ResetForTests();
        engine::Screen::SetSize(360, 640);
        engine::Node* canvas = World().CreateNode("Canvas");
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
        control = World().CreateNode("Palette", canvas);
        rect = control->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 0});
        // x is not zero, so a test can tell that the lift changes y alone.
        rect->SetAnchoredPosition({-70, 24});
        control->AddComponent<AboveBanner>();
        Frames(1);
    }
    void TearDown() override {
        BannerSpace::ResetForTests();
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
        GameCoreFixture::TearDown();
    }
    float Y() { return rect->AnchoredPosition().y; }

    engine::Node* control = nullptr;
    engine::RectTransform* rect = nullptr;
    // Its address alone matters, as the owner key shared by Claim and Release.
    int banner = 0;
};

TEST_F(AboveBannerTest, SitsWhereItWasLaidOutUntilABannerShowsThenJustAboveIt) {
    EXPECT_FLOAT_EQ(Y(), 24);
    BannerSpace::Claim(&banner, 55);  // screen pixels: 110 canvas units
    Frames(1);
    EXPECT_FLOAT_EQ(Y(), 24 + 110);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, -70);
    // A second claim by the same owner replaces the first: 210 pixels lift by 420 units, not by
    // 420 + 110.
    BannerSpace::Claim(&banner, 210);  // a collapsible banner opened tall
    Frames(1);
    EXPECT_FLOAT_EQ(Y(), 24 + 420);
    BannerSpace::Release(&banner);
    Frames(1);
    EXPECT_FLOAT_EQ(Y(), 24);
}

TEST_F(AboveBannerTest, AHiddenControlGivesItsLiftBackAndTakesTheStripAgainWhenShown) {
    BannerSpace::Claim(&banner, 55);
    Frames(1);
    control->SetActive(false);
    // No frame has run since SetActive, so the lift is taken off during the call itself.
    EXPECT_FLOAT_EQ(Y(), 24);
    control->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Y(), 24 + 110);
}

}  // namespace
