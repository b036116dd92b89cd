// Castle selection in the running game: the locked castle and its rewarded ad, the
// discovery milestones, taps against scrolls, day and night, and the way out of the app.
#include <fstream>

#include "GameFixture.h"

#include "engine/input/PointerInput.h"
#include "engine/scene/AppEvents.h"
#include "room/CameraController.h"
#include "room/GamesManager.h"
#include "screens/NightDayManager.h"
#include "screens/ParentalGate.h"
#include "screens/RoomData.h"
#include "screens/SelectRoom.h"
#include "screens/SelectRoomData.h"
#include "services/EventRecorder.h"
#include "ui/Toast.h"
#include "ui/ToastService.h"

namespace {

class MapTest : public GameFixture {
protected:
    void Ads(const std::string& json) {
        std::filesystem::create_directories(Data());
        std::ofstream(Data() / "test_ads.json") << json;
    }
    SelectRoomData* Map() { return Ui() ? Ui()->SelectRoomMap() : nullptr; }
    // Scrolls the map to a castle and taps it.
    void TapCastle(int index) {
        RoomData* castle = Map()->Castle(index);
        CameraController::IfExists()->SetPosCamera({0, castle->GetNode().Position().y + 1, -10});
        Frames(1);
        Tap("Castle" + std::to_string(index));
    }
    // Back from a room; the daily reward offered on the way is put off.
    void BackToMap() {
        Tap("Back");
        CloseAd();
        Seconds(1.2);
        if (Ui()->IsShowPopup()) {
            Back();
            Seconds(0.5);
        }
    }
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& e : services::EventRecorder::Analytics().Log().Entries()) n += e.Name == name;
        return n;
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (Toast* t : engine::World::Get().FindObjectsOfType<Toast>()) out.push_back(t->Message());
        return out;
    }
};

TEST_F(MapTest, LockedCastleStaysLockedWhenNoAdIsAvailable) {
    Ads(R"({"default": {"result": "no_fill"}})");
    ToTheMap();
    ASSERT_TRUE(Map());
    EXPECT_TRUE(Map()->Castle(6)->IsLocked());
    EXPECT_EQ(Map()->NightDay()->AnimationOf(NightDayManager::LOCKED_SKELETON), "ads_day");
    TapCastle(6);
    Seconds(1);
    EXPECT_TRUE(Map()->Castle(6)->IsLocked());
    EXPECT_FALSE(UserData::IsOpenCastle07());
    EXPECT_FALSE(Map()->IsClickRoom) << "the castle did not open";
    const auto toasts = Toasts();
    ASSERT_FALSE(toasts.empty()) << ToastService::Instance() << " " << Ui()->IsShowPopup();
    // The ad layer says it first; the map's own "No Ads Available!" falls in the toast window.
    EXPECT_EQ(toasts[0], "Ad is not available");
    // A second tap asks again (nothing stays latched).
    Seconds(0.7);
    TapCastle(6);
    Frames(2);
    EXPECT_EQ(Toasts().size(), 2u);
}

TEST_F(MapTest, WatchedAdUnlocksCastleSixForGoodAndOpensIt) {
    Ads(R"({"default": {"result": "fill", "delay": 0.1}, "panelSeconds": 0.5, "autoClose": 0.1})");
    ToTheMap();
    TapCastle(6);
    Frames(2);
    TapCastle(6);  // a second tap while the ad shows asks for nothing more
    Seconds(1.0);
    EXPECT_TRUE(UserData::IsOpenCastle07());
    EXPECT_EQ(Map() ? Map()->NightDay()->AnimationOf(NightDayManager::LOCKED_SKELETON) : "day", "day");
    Seconds(2);
    GamesManager* games = GamesManager::IfExists();
    ASSERT_TRUE(games && games->CurrentRoom);
    EXPECT_EQ(games->RoomIndex, 6);
    EXPECT_EQ(Count("Castle_Choose_7"), 1);
}

TEST_F(MapTest, ThreeAndSixCastlesAreReportedOnceAndAReturnChangesNoCounter) {
    ToTheMap();
    // The visits a castle tap counts, in this order (castle 0 entered twice).
    for (int c : {0, 1, 0, 2, 3, 4, 5, 7, 8}) Map()->Castle(c)->ShowLogFirebase();
    EXPECT_EQ(UserData::CountClickCastle(), 8);
    EXPECT_EQ(Count("Castle_Half_Discover"), 1);
    EXPECT_EQ(Count("Castle_Full_Discover"), 1);
    EXPECT_EQ(Count("Castle_Choose_1"), 1);
    EXPECT_EQ(Count("Castle_Favor_1"), 1) << "castle 1's second entry";
    EXPECT_EQ(Count("Castle_Favor_2"), 1);
    EXPECT_EQ(Count("Castle_Favor_9"), 1);
}

TEST_F(MapTest, EveryCastleOpensItsRoomAndBackLeadsToTheMap) {
    ToTheMap();
    for (int c : {0, 8}) {
        TapCastle(c);
        Seconds(2.2);
        GamesManager* games = GamesManager::IfExists();
        ASSERT_TRUE(games->CurrentRoom) << c;
        EXPECT_EQ(games->RoomIndex, c);
        EXPECT_FALSE(Map()) << "the map goes when a room opens";
        BackToMap();
        ASSERT_TRUE(Map());
        EXPECT_FALSE(GamesManager::IfExists()->CurrentRoom);
    }
}

TEST_F(MapTest, ADragThatStartsOnACastleScrollsInsteadOfOpeningIt) {
    ToTheMap();
    app::Target t;
    t.Kind = app::Target::By::Node;
    t.Path = "Castle0";
    std::string error;
    auto p = _app->ScreenPoint(t, error);
    ASSERT_TRUE(p);
    _app->PointerDown(*p);
    Frames(1);
    for (int i = 1; i <= 5; ++i) {
        _app->PointerMove({p->x, p->y - 2.0f * i});
        Frames(1);
    }
    _app->PointerUp({p->x, p->y - 10});
    Seconds(1);
    EXPECT_FALSE(Map()->IsClickRoom);
    EXPECT_FALSE(GamesManager::IfExists()->CurrentRoom);
}

TEST_F(MapTest, DayNightSwitchIsLockedUntilItsChangeHappened) {
    ToTheMap();
    NightDayManager* nightDay = Map()->NightDay();
    ASSERT_FALSE(UserData::IsNight());
    Tap("NightDay");
    Tap("NightDay");  // a quick second tap changes nothing
    EXPECT_EQ(nightDay->AnimationOf(0), "comenight");
    EXPECT_EQ(nightDay->AnimationOf(NightDayManager::LOCKED_SKELETON), "ads_comenight");
    Seconds(1.3);
    EXPECT_FALSE(UserData::IsNight()) << "stored only at the end of the 1.5 s change";
    Seconds(0.3);
    EXPECT_TRUE(UserData::IsNight());
    EXPECT_EQ(nightDay->AnimationOf(0), "night");
    EXPECT_EQ(nightDay->AnimationOf(NightDayManager::LOCKED_SKELETON), "ads_night");
    EXPECT_EQ(Count("Time_Change_use"), 1);
    // The button is back after 1.6 s and switches to day again.
    Seconds(0.2);
    Tap("NightDay");
    Seconds(1.6);
    EXPECT_FALSE(UserData::IsNight());
    EXPECT_EQ(Count("Time_Change_use"), 2);
    // Out of range asks are answered, not read past the list.
    EXPECT_EQ(nightDay->AnimationOf(nightDay->SkeletonCount()), "");
}

TEST_F(MapTest, StartingAtNightShowsNightAndTheLockedCastlesNightAd) {
    Start("", std::nullopt, "2026-05-01 20:00");
    Frames(1);
    GameManagerData::IfExists()->ForceDoneLoad();
    Seconds(0.9);
    Tap("Start");
    Seconds(2.6);
    ASSERT_TRUE(Map());
    EXPECT_EQ(Map()->NightDay()->AnimationOf(0), "night");
    EXPECT_EQ(Map()->NightDay()->AnimationOf(NightDayManager::LOCKED_SKELETON), "ads_night");
}

TEST_F(MapTest, LeavingTheAppFromTheMapNeedsAGrownUpsHold) {
    ToTheMap();
    int quits = 0;
    const int id = engine::AppEvents::QuitRequest().Connect([&] { ++quits; });
    Back();
    Seconds(0.5);
    ASSERT_TRUE(Ui()->_parentalGate);
    auto* gate = dynamic_cast<ParentalGate*>(Ui()->_parentalGate.Get());
    ASSERT_TRUE(gate && gate->CanClick());
    Tap("Hold");  // a plain tap
    Seconds(3.5);
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(gate->GetNode().ActiveSelf());
    // Held for three seconds: the gate opens the way out.
    app::Target t;
    t.Kind = app::Target::By::Node;
    t.Path = "Hold";
    std::string error;
    auto p = _app->ScreenPoint(t, error);
    _app->PointerDown(*p);
    Seconds(3.1);
    _app->PointerUp(*p);
    Seconds(0.5);
    engine::AppEvents::QuitRequest().Disconnect(id);
    EXPECT_EQ(quits, 1);
}

}  // namespace
