// The gameplay screen over an open room: every way out saves the room once and goes
// through a loading screen, and a way out that cannot be taken never leaves the child stuck.
#include <filesystem>

#include "GameFixture.h"

#include "engine/content/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/Files.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "room/Room.h"
#include "screens/GamePlay.h"
#include "screens/NextCastlePopup.h"
#include "services/EventRecorder.h"
#include "ui/Toast.h"

namespace {

// Runs the gameplay screen in a headless game and checks what its buttons do to the room file, the
// loading screens, the popups and the static handlers of GamesManager. All tests but the
// castle-order table begin with InCastle, call the screen's or a popup's click methods directly,
// and then advance frames so that delayed work can happen. Leaving destroys the screen, so the
// helpers look it up afresh on each call.
class GamePlayTest : public GameFixture {
protected:
    // Opens the castle without the title and the map; 1.2 s is 72 frames for it to get ready. A
    // failed ASSERT here ends only this helper, not the calling test.
    void InCastle(int castle) {
        Start("", castle);
        Seconds(1.2);
        ASSERT_TRUE(Screen());
    }
    GamePlay* Screen() { return Ui() ? dynamic_cast<GamePlay*>(Ui()->_gamePlay.Get()) : nullptr; }
    GamesManager* Games() { return GamesManager::IfExists(); }
    // Write time of the room file, or the default time value when there is none. Two equal results
    // around a second press show that it wrote nothing; a result other than the default shows that
    // a save took place.
    std::filesystem::file_time_type Saved(int castle) {
        const auto file = Data() / ("Room0" + std::to_string(castle) + ".json");
        // Files::Exists waits for a save of the file still on its way to disk.
        return engine::Files::Exists(file) ? std::filesystem::last_write_time(file) : std::filesystem::file_time_type{};
    }
    int Loadings() {
        int n = 0;
        engine::World::Get().FindObjectsOfType<Scene>();
        for (Scene* s : engine::World::Get().FindObjectsOfType<Scene>()) n += std::string(s->ClassName()) == "Loading";
        return n;
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (Toast* t : engine::World::Get().FindObjectsOfType<Toast>()) out.push_back(t->Message());
        return out;
    }
};

TEST_F(GamePlayTest, BackTwiceSavesOnceAndShowsOneLoadingScreenToTheMap) {
    InCastle(0);
    EXPECT_FALSE(std::filesystem::exists(Data() / "Room00.json"));
    GamePlay* screen = Screen();
    // Both presses come with no frame between them, so the second meets the screen before the
    // loading screen's follow-up has removed it.
    screen->OnClickBack();
    const auto saved = Saved(0);
    EXPECT_NE(saved, std::filesystem::file_time_type{}) << "the room was saved on the way out";
    screen->OnClickBack();
    EXPECT_EQ(Loadings(), 1);
    EXPECT_EQ(Saved(0), saved);
    CloseAd();
    Seconds(1.2);
    EXPECT_FALSE(Screen()) << "the screen goes in the loading screen's follow-up";
    EXPECT_TRUE(Ui()->SelectRoomMap());
    EXPECT_FALSE(Games()->CurrentRoom);
    EXPECT_FALSE(Games()->IsLoading);
}

TEST_F(GamePlayTest, DrawDressWhileAnItemIsDraggedCountsTheVisitButStaysAndBackStillWorks) {
    InCastle(0);
    const int before = UserData::FirebaseLogDraw();
    // The drag is set by hand; it alone makes the button refuse to leave, after the visit has been
    // counted.
    Games()->IsDragItem = true;
    Screen()->OnClickDrawDress();
    EXPECT_EQ(UserData::FirebaseLogDraw(), before + 1);
    EXPECT_FALSE(std::filesystem::exists(Data() / "Room00.json")) << "no save";
    EXPECT_EQ(Loadings(), 0);
    EXPECT_FALSE(Screen()->isClickBack) << "the latch is cleared, so the buttons work again";
    Games()->IsDragItem = false;
    Screen()->OnClickBack();
    EXPECT_EQ(Loadings(), 1);
}

TEST_F(GamePlayTest, ScreensThatAreNotThereYetSayComingSoonAndTheRoomStays) {
    InCastle(0);
    struct Case { const char* name; const char* screen; void (GamePlay::*press)(); };
    const Case cases[] = {{"dress-up", UIManager::DRESS_UP, &GamePlay::OnClickDressUp},
                          {"draw-dress", UIManager::DRAW_DRESS, &GamePlay::OnClickDrawDress}};
    for (const Case& c : cases) {
        if (engine::Resources::Exists(c.screen)) continue;  // that screen is part of the game now
        // 0.7 s is 42 frames, past the 36 of the toast window, so the previous case's toast cannot
        // swallow this one.
        Seconds(0.7);  // one toast per 0.6 s
        (Screen()->*c.press)();
        Frames(1);
        EXPECT_EQ(Loadings(), 0) << c.name;
        EXPECT_FALSE(Screen()->isClickBack) << c.name;
        EXPECT_FALSE(Games()->IsDressUp) << c.name;
        EXPECT_TRUE(Games()->CurrentRoom) << c.name;
        auto toasts = Toasts();
        EXPECT_NE(std::find(toasts.begin(), toasts.end(), UIManager::UNAVAILABLE_SCREEN), toasts.end()) << c.name;
    }
    if (engine::Resources::Exists(UIManager::DRESS_UP)) return;
    // The doll tap's way in to dress-up, too.
    GamesManager::DressUpSelectedDoll.Invoke(0);
    EXPECT_FALSE(Screen()->isClickBack);
}

TEST_F(GamePlayTest, NextCastleGoRunsOnceSavesAndOpensTheNextCastle) {
    InCastle(2);
    Screen()->OnCLickNextCastle();
    Seconds(0.5);
    auto* popup = dynamic_cast<NextCastlePopup*>(Ui()->_nextCastle.Get());
    ASSERT_TRUE(popup && popup->CanClick());
    EXPECT_EQ(NextCastlePopup::NextIndexRoom(), 3);
    // Pressed twice in the same frame, as a double tap: the second press must neither save again
    // nor add a loading screen.
    popup->OnClickLetGo();
    const auto saved = Saved(2);
    popup->OnClickLetGo();
    EXPECT_EQ(Saved(2), saved);
    EXPECT_NE(saved, std::filesystem::file_time_type{});
    EXPECT_EQ(Loadings(), 1);
    Seconds(2.2);
    ASSERT_TRUE(Games()->CurrentRoom);
    EXPECT_EQ(Games()->RoomIndex, 3);
    EXPECT_TRUE(Screen());
}

TEST_F(GamePlayTest, NextCastleAfterFiveAndEightIsTheFirst) {
    // The next castle is room + 1, except that 5 and 8 both lead to 0. So 4 gives 5, but 5 never
    // gives 6, and 6 to 8 run on by themselves. Indexes outside the castles, such as -1 and 42,
    // give 0 as well.
    const std::pair<int, int> cases[] = {{0, 1}, {4, 5}, {5, 0}, {6, 7}, {7, 8}, {8, 0}, {-1, 0}, {42, 0}};
    for (auto [room, next] : cases) EXPECT_EQ(NextCastlePopup::NextCastleAfter(room), next) << room;
}

TEST_F(GamePlayTest, AReleaseWhileAPopupIsOpenDropsTheDraggedIcon) {
    InCastle(0);
    Screen()->OnClickEmotion();
    Seconds(0.4);
    ASSERT_TRUE(Screen()->IsOpenBar());
    Screen()->OnPressEmotion(3);
    ASSERT_TRUE(Games()->IsDragIcon);
    Ui()->ShowSettingPopup();
    Seconds(0.4);
    ASSERT_TRUE(Ui()->IsShowPopup());
    app::Target t;
    t.Kind = app::Target::By::Screen;
    t.X = 45;
    t.Y = 80;
    // The centre of the 90x160 canvas. The release below goes through the real pointer path while
    // the popup is open, and must still end the icon's drag.
    _app->PointerDown({45, 80});
    Frames(1);
    _app->PointerUp({45, 80});
    Frames(2);
    EXPECT_FALSE(Games()->IsDragIcon) << "the icon is dropped";
    EXPECT_FALSE(Games()->CurrentIcon());
    EXPECT_FALSE(CameraController::IfExists()->IsTouching()) << "no drag is left to scroll by hovering";
}

TEST_F(GamePlayTest, TheGamesManagersHandlersGoWithTheScreen) {
    InCastle(0);
    // Checked first, so that the false results below mean the handlers were removed and not that
    // they were never set. They are static and outlive the screen; one left behind would call into
    // a destroyed object.
    EXPECT_TRUE(GamesManager::DrawDress.HasHandler());
    Screen()->OnClickBack();
    CloseAd();
    Seconds(1.2);
    ASSERT_FALSE(Screen());
    EXPECT_FALSE(GamesManager::DrawDress.HasHandler());
    EXPECT_FALSE(GamesManager::DressUpSelectedDoll.HasHandler());
    EXPECT_FALSE(GamesManager::ActiveButton.HasHandler());
    GamesManager::DrawDress.Invoke();  // nothing left to call into
}

}  // namespace
