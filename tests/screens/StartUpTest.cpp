// The way into the game: the title's start-up bar, the start button, the in-game loading
// screen and castle selection, in the real game run headless in this process.
#include "GameFixture.h"

#include "core/GameManagerData.h"
#include "engine/scene/World.h"
#include "screens/LoadingScene.h"
#include "screens/LoadingScreen.h"
#include "screens/SelectRoomData.h"

TEST_F(GameFixture, StartWaitsForTheStartUpBarAndLoadsTheGameOnce) {
    Start();
    ASSERT_EQ(engine::World::Get().SceneName(), "Title");
    GameManagerData* data = GameManagerData::IfExists();
    ASSERT_TRUE(data);
    LoadingScreen* bar = LoadingScreen::Current();
    ASSERT_TRUE(bar);
    // Start is ignored while the bar runs: a late app-open ad could otherwise appear mid-play.
    LoadingScene::IfExists()->OnClickStart();
    Seconds(2);
    EXPECT_EQ(engine::World::Get().SceneName(), "Title");
    EXPECT_FALSE(data->IsLoadDone);
    // 10 s of bar, then 0.35 s of fade: only then is start-up over.
    Seconds(8.1);
    EXPECT_NEAR(bar->Fill(), 1.0f, 1e-4f);
    EXPECT_FALSE(data->IsLoadDone);
    Seconds(0.4);
    EXPECT_TRUE(data->IsLoadDone);
    // Two presses load the main scene once, 1.2 s after the first.
    LoadingScene::IfExists()->OnClickStart();
    LoadingScene::IfExists()->OnClickStart();
    Seconds(1.1);
    EXPECT_EQ(engine::World::Get().SceneName(), "Title");
    Seconds(0.2);
    EXPECT_EQ(engine::World::Get().SceneName(), "Gameplay");
    // The in-game loading screen, then castle selection with its map.
    ASSERT_TRUE(Ui());
    EXPECT_TRUE(Ui()->IsLoadingShown());
    Seconds(1.2);
    EXPECT_FALSE(Ui()->IsLoadingShown());
    EXPECT_TRUE(Ui()->_selectRoom);
    ASSERT_TRUE(Ui()->SelectRoomMap());
    EXPECT_EQ(Ui()->SelectRoomMap()->CastleCount(), 9u);
}

TEST_F(GameFixture, ForcedEndOfTheStartUpBarSkipsItsCallbackAndLaterForcingDoesNothing) {
    Start();
    LoadingScreen* bar = LoadingScreen::Current();
    GameManagerData* data = GameManagerData::IfExists();
    bool called = false;
    bar->LoadingEffect([&] { called = true; });
    Seconds(1);
    data->ForceDoneLoad();
    Seconds(0.45);
    EXPECT_FALSE(data->IsLoadDone) << "0.5 s of fill, then the fade";
    Seconds(0.45);
    EXPECT_TRUE(data->IsLoadDone);
    EXPECT_FALSE(called);
    EXPECT_NEAR(bar->Fill(), 1.0f, 1e-4f);
    // After the bar has finished, and after the title scene has gone, forcing does nothing.
    data->ForceDoneLoad();
    Seconds(10.5);
    EXPECT_FALSE(called);
    Tap("Start");
    Seconds(1.5);
    ASSERT_EQ(engine::World::Get().SceneName(), "Gameplay");
    data->ForceDoneLoad();
    Frames(2);
    EXPECT_FALSE(LoadingScreen::Current());
}
