// The popups in the running game: the daily reward calendar over month and year ends, its
// double claim, the settings switches, the rating popup's way to the store behind the
// parental gate, and taps that come while a popup is still animating.
#include <fstream>

#include "GameFixture.h"

#include "engine/scene/AppEvents.h"
#include "engine/time/LocalClock.h"
#include "room/GamesManager.h"
#include "screens/DailyRewardPopup.h"
#include "screens/ItemReward.h"
#include "screens/ParentalGate.h"
#include "screens/Rating.h"
#include "screens/Setting.h"
#include "services/EventRecorder.h"

namespace {

class PopupsTest : public GameFixture {
protected:
    // In castle 0 (the popups open over the gameplay screen); test ads are short.
    void OnTheMapAt(const std::string& clock) {
        std::filesystem::create_directories(Data());
        std::ofstream(Data() / "test_ads.json") << R"({"panelSeconds": 0.3, "autoClose": 0.1})";
        Start("", 0, clock);
        Seconds(1.2);
    }
    DailyRewardPopup* Daily() {
        Ui()->ShowDailyReward();
        Seconds(0.4);
        return dynamic_cast<DailyRewardPopup*>(Ui()->_dailyReward.Get());
    }
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& e : services::EventRecorder::Analytics().Log().Entries()) n += e.Name == name;
        return n;
    }
};

TEST_F(PopupsTest, DailyRewardAcrossAMonthAndAYearEnd) {
    struct Case { const char* last; int claimed; const char* now; bool available; };
    const Case cases[] = {
        {"", 0, "2026-05-01 10:00", true},                       // a fresh install
        {"05/01/2026 09:00:00", 0, "2026-05-01 10:00", true},    // first showing, same day
        {"05/01/2026 09:00:00", 1, "2026-05-01 23:00", false},   // claimed today
        {"05/01/2026 09:00:00", 1, "2026-05-02 00:05", true},    // the next day
        {"01/31/2026 22:00:00", 1, "2026-02-01 08:00", true},    // over a month end
        {"12/31/2026 22:00:00", 3, "2027-01-01 08:00", true},    // over a year end
        {"not a date", 2, "2026-05-01 10:00", true},             // unreadable: counts as empty
        {"05/01/2026 09:00:00", 7, "2026-05-09 10:00", false},   // seven days: nothing more
    };
    Start();
    for (const Case& c : cases) {
        engine::LocalClock::Fix(c.now);
        UserData::SetTimeDailyReward(c.last);
        UserData::SetDailyRewardCount(c.claimed);
        EXPECT_EQ(DailyRewardPopup::IsAvailable(), c.available) << c.last << " -> " << c.now;
    }
}

TEST_F(PopupsTest, ClaimingMovesOneDayAndTheDoubleClaimOnDaySevenAddsTwo) {
    OnTheMapAt("2026-05-01 10:00");
    DailyRewardPopup* popup = Daily();
    ASSERT_TRUE(popup && popup->CanClick());
    popup->OnClickClaim(1);
    popup->OnClickClaim(1);  // the second tap of a double tap claims nothing
    EXPECT_EQ(UserData::DailyRewardCount(), 1);
    EXPECT_TRUE(UserData::CheckUnlock("daily_reward_day1"));
    EXPECT_EQ(Count("claim_day_1"), 1);
    EXPECT_EQ(UserData::TimeDailyReward(), "05/01/2026 10:00:00");
    Seconds(1);
    EXPECT_FALSE(Ui()->IsShowPopup()) << "closes 0.5 s after the claim";
    // Day 7 with the double claim: only day 7's rewards, and the count goes to 8.
    engine::LocalClock::Fix("2026-05-02 10:00");
    UserData::SetDailyRewardCount(6);
    popup = Daily();
    ASSERT_TRUE(popup->CanClick());
    EXPECT_EQ(engine::World::Get().FindNode("Day7")->GetComponent<ItemReward>()->State(),
              Configs::DAILY_BONUS_STATE::AVAILABLE);
    popup->OnClickClaimX2();
    Seconds(1.0);  // the test ad is watched and closes itself
    EXPECT_EQ(UserData::DailyRewardCount(), 8);
    EXPECT_TRUE(UserData::CheckUnlock("daily_reward_day7"));
    EXPECT_EQ(Count("claim_day_7"), 1);
    EXPECT_EQ(Count("claim_day_8"), 0);
    // Nothing more is offered from then on.
    engine::LocalClock::Fix("2026-05-05 10:00");
    EXPECT_FALSE(DailyRewardPopup::IsAvailable());
    popup->OnClickClaim(1);
    EXPECT_EQ(UserData::DailyRewardCount(), 8);
}

TEST_F(PopupsTest, ButtonsOfAPopupStillAnimatingDoNothing) {
    OnTheMapAt("2026-05-01 10:00");
    Ui()->ShowDailyReward();
    Frames(2);
    auto* popup = dynamic_cast<DailyRewardPopup*>(Ui()->_dailyReward.Get());
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->CanClick());
    popup->OnClickClaim(1);
    popup->OnClickClose();
    EXPECT_EQ(UserData::DailyRewardCount(), 0);
    EXPECT_TRUE(Ui()->IsShowPopup());
    // Shown on real time: a paused game clock does not hold it.
    engine::World::Get().Clock().TimeScale = 0;
    Seconds(0.4);
    EXPECT_TRUE(popup->CanClick());
    engine::World::Get().Clock().TimeScale = 1;
}

TEST_F(PopupsTest, SettingsSwitchTheStoredFlagsAndStopTheMusic) {
    OnTheMapAt("2026-05-01 10:00");
    Ui()->ShowSettingPopup();
    EXPECT_TRUE(GamesManager::IfExists()->IsOpenSettings) << "dragging stops while it is open";
    Seconds(0.4);
    auto* setting = dynamic_cast<Setting*>(Ui()->_setting.Get());
    ASSERT_TRUE(setting && setting->CanClick());
    setting->OnClickMusic();
    setting->OnClickSound();
    setting->OnClickVibrate();
    EXPECT_FALSE(UserData::IsMusic());
    EXPECT_FALSE(UserData::IsSound());
    EXPECT_FALSE(UserData::IsVibrate());
    setting->OnClickMusic();
    EXPECT_TRUE(UserData::IsMusic());
    setting->OnClickClose();
    EXPECT_FALSE(GamesManager::IfExists()->IsOpenSettings);
    EXPECT_FALSE(Ui()->IsShowPopup());
}

TEST_F(PopupsTest, FiveStarsOpenTheStoreOnlyThroughTheGateAndOnce) {
    OnTheMapAt("2026-05-01 10:00");
    std::vector<std::string> opened;
    const int id = engine::AppEvents::OpenUrl().Connect([&](const std::string& url) { opened.push_back(url); });
    Ui()->ShowRating();
    Seconds(0.4);
    auto* rating = dynamic_cast<Rating*>(Ui()->_rating.Get());
    ASSERT_TRUE(rating);
    rating->SetStar(4);
    Seconds(0.5);
    EXPECT_FALSE(Ui()->_parentalGate) << "four stars just close";
    Ui()->ShowRating();
    Seconds(0.4);
    rating->SetStar(5);
    rating->SetStar(5);  // a double tap
    Seconds(0.5);
    auto* gate = dynamic_cast<ParentalGate*>(Ui()->_parentalGate.Get());
    ASSERT_TRUE(gate && gate->CanClick());
    EXPECT_TRUE(opened.empty()) << "a child's tap on five stars does not leave the game";
    gate->OnPressHold();
    gate->OnReleaseHold();
    Seconds(3.2);
    EXPECT_TRUE(opened.empty()) << "letting go early does nothing";
    gate->OnPressHold();
    Seconds(3.1);
    gate->OnReleaseHold();
    Seconds(0.5);
    engine::AppEvents::OpenUrl().Disconnect(id);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], rating->StoreLink());
}

}  // namespace
