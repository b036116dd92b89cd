/*
 * Checks that the shape of the screen decides the tablet flag and the canvas scaler's match value.
 * Each size gets a new canvas and one frame, after which both results are read.
 */
#include <gtest/gtest.h>

#include "../game_core/GameCoreFixture.h"
#include "core/GameManagerData.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/UIScaler.h"

namespace {

class UIScalerTest : public GameCoreFixture {
protected:
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
        GameCoreFixture::TearDown();
    }
};

struct ScreenCase {
    int Width, Height;
    bool Tablet;
};

TEST_F(UIScalerTest, TabletWhenHeightOverWidthIsAtMostOnePointSeven) {
    // Height over width decides: 1701 / 1000 = 1.701 is already a phone, while 720 / 1280 = 0.56
    // makes the landscape window a tablet.
    const ScreenCase cases[] = {
        {1080, 1920, false},  // 1.78
        {720, 1280, false},   // 1.78, the default canvas
        {1000, 1700, true},   // exactly 1.7
        {1000, 1701, false},
        {1536, 2048, true},   // 1.33
        {1280, 720, true},    // a landscape window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height);
        engine::Screen::SetSize(c.Width, c.Height);
        engine::Node* canvas = World().CreateNode("Canvas");
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        // Neither of the two expected values, so a scaler left untouched fails the check.
        scaler->MatchWidthOrHeight = 0.5f;
        canvas->AddComponent<UIScaler>();
        Frames(1);
        ASSERT_NE(GameManagerData::Instance(), nullptr);
        EXPECT_EQ(GameManagerData::Instance()->IsTablet, c.Tablet);
        EXPECT_EQ(scaler->MatchWidthOrHeight, c.Tablet ? 1.0f : 0.0f);
        // Removed so that the next size starts without this canvas and its scaler.
        World().DestroyImmediate(canvas);
    }
}

}  // namespace
