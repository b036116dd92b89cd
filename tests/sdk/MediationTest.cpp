/*
 * Drives the loading and showing of interstitial and rewarded ads against scripted answers. A
 * waterfall tries its ids in order, stays on the one that filled, and goes back to the first when
 * the ad closes. Showing sets a flag shared by both formats, and a close or a failed show clears
 * it. Tests read the event log as running totals, so each count includes the loads made earlier in
 * the same test. Revenue and the table of refresh rates are checked at the end.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "sdk/AdWaterfall.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Interstitials.h"
#include "sdk/Rewarded.h"
#include "services/TestFullScreenAd.h"

namespace {

using PellimarSDK::AdWaterfall;

// From the third retry on the wait is 2 to the power of (retry - 3) seconds, with a limit of 32.
// Retry 5 gives 4 s and retry 8 reaches 32 s. Retry 40 checks that the limit also holds where the
// plain power would no longer fit a 32-bit int.
TEST(AdWaterfallBackoff, ThreeImmediatePassesThenDoublingToThirtyTwoSeconds) {
    const struct {
        int Retry;
        double Seconds;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 4}, {6, 8}, {7, 16}, {8, 32}, {9, 32}, {40, 32}};
    for (const auto& c : cases) EXPECT_EQ(AdWaterfall::BackoffSeconds(c.Retry), c.Seconds) << c.Retry;
}

using MediationTest = SdkFixture;

TEST_F(MediationTest, WaterfallThatNeverFillsLoadsNineTimesThenBacksOffOnGameTime) {
    Answers(R"({"default": {"result": "no_fill", "delay": 0}})");
    auto* m = Mediation({"a", "b", "c"}, {});
    // Far more frames run than nine loads need, so the count of 9 shows that the waterfall has
    // stopped to wait and was not merely cut off.
    Frames(30);
    EXPECT_EQ(CountEvents("load interstitial"), 9) << "three passes of three ids back to back";
    auto* inter = m->InterAd();
    EXPECT_EQ(inter->RetryAttempt(), 3);
    EXPECT_EQ(inter->CurrentAdTiers(), 0);

    // r = 3: each failed load waits 1 s of game time; a paused game stops the waiting.
    world->Clock().TimeScale = 0;
    // Seconds keeps running frames while game time is stopped. Five seconds would be enough for
    // several retries if the wait were on real time.
    Seconds(5);
    EXPECT_EQ(CountEvents("load interstitial"), 9);
    world->Clock().TimeScale = 1;
    Seconds(1.1);
    EXPECT_EQ(CountEvents("load interstitial"), 10);
    // The wait applies to each load and not to each pass, so the other two ids need 1 s each. The
    // retry count rises to 4 only when the last id has failed.
    Seconds(2.2);  // two more at 1 s each: the pass of r = 3 is done
    EXPECT_EQ(CountEvents("load interstitial"), 12);
    EXPECT_EQ(inter->RetryAttempt(), 4);
    Seconds(2.1);  // r = 4: 2 s
    EXPECT_EQ(CountEvents("load interstitial"), 13);

    // Much later the wait stays at 32 s and at most one load is ever in flight.
    Seconds(600);
    EXPECT_GE(inter->RetryAttempt(), 8);
    const int before = CountEvents("load interstitial");
    // The wait is 32 s, so a window of 31 s can hold one load at most. With the next 33 s added,
    // at least one must have happened.
    Seconds(31);
    EXPECT_LE(CountEvents("load interstitial"), before + 1);
    Seconds(33);
    EXPECT_GE(CountEvents("load interstitial"), before + 1);
}

TEST_F(MediationTest, SuccessOnTheSecondIdStaysThereUntilTheCloseThenStartsAtTheFirst) {
    // Only id a is told to fail, so the load moves on to b, which has index 1.
    Answers(R"({"default": {"delay": 0}, "units": {"a": {"result": "no_fill"}}})");
    auto* m = Mediation({"a", "b"}, {});
    Frames(5);
    ASSERT_TRUE(m->IsInterReady());
    EXPECT_EQ(m->InterAd()->CurrentAdTiers(), 1);
    // Two ids were tried but the event is sent once, for the ad that loaded.
    EXPECT_EQ(AttributionNames(), std::vector<std::string>{"af_inters_api_called"});
    bool shown = false;
    m->ShowInterstitials(false, [&](bool ok) { shown = ok; });
    // No frame has run since the call, so the interstitial callback reports true at the start of
    // the show and does not wait for the close.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(m->IsShowingAds());
    Frames(2);
    ASSERT_TRUE(ads->CloseShowing());
    Frames(2);
    EXPECT_FALSE(m->IsShowingAds());
    EXPECT_EQ(m->InterAd()->CurrentAdTiers(), 0);
    Seconds(2.1);  // reload 2 s after the close, from the first id
    // The total of 2 is the first try before the show plus one after the close. It shows that
    // loading began again at a, although b was the id that filled.
    EXPECT_EQ(CountEvents("load interstitial a"), 2);
}

TEST_F(MediationTest, IntervalCountsFromTheCloseWhicheverScreenAsks) {
    Store().SetInt("ads_interval", 60);
    Answers(R"({"default": {"delay": 0}})");
    auto* m = Mediation({"a"}, {});
    Frames(3);
    int shows = 0;
    // Adding the bool counts only the requests that led to a show. A refused request calls back
    // with false and leaves the total alone.
    auto ask = [&] { m->ShowInterstitials(false, [&](bool ok) { shows += ok; }); };
    ask();
    EXPECT_EQ(shows, 1) << "the first one is never held back";
    Seconds(10);
    ads->CloseShowing();
    Frames(2);
    // The interval is compared with this moment. The loop below steps single frames until 60 real
    // seconds have passed since then, so the next request comes right at the limit.
    const double closedAt = world->Clock().RealTime;
    Seconds(5);  // reloaded by now
    ASSERT_TRUE(m->IsInterReady());
    Seconds(40);
    ask();
    EXPECT_EQ(shows, 1) << "50 s after the show but only 45 s after the close";
    while (world->Clock().RealTime < closedAt + 60) Frames(1);
    ask();
    EXPECT_EQ(shows, 2);
}

TEST_F(MediationTest, RewardIsGrantedOnceAndOnlyWhenEarned) {
    Answers(R"({"default": {"delay": 0, "reward": 5}, "panelSeconds": 3})");
    auto* m = Mediation({}, {"r"});
    Frames(3);
    ASSERT_TRUE(m->IsRewardedReady());
    std::vector<bool> calls;
    m->ShowRewarded([&](bool earned) { calls.push_back(earned); });
    // The ignored request does not even call back with false, which is why the list still holds
    // one entry after the reward.
    m->ShowRewarded([&](bool earned) { calls.push_back(earned); });  // while showing: ignored
    ASSERT_NE(ads->Showing(), nullptr);
    EXPECT_NE(world->FindNode("TestAdClose"), nullptr) << "a visible panel with its close button";
    EXPECT_TRUE(PellimarSDK::MediationManager::IsSkipResumeAds);
    // The reward is earned after the 3 s set in panelSeconds, while the ad is still open, so the
    // callback comes before the close.
    Seconds(3.2);
    EXPECT_EQ(calls, std::vector<bool>{true});
    ads->CloseShowing();
    Frames(3);
    EXPECT_EQ(calls, std::vector<bool>{true}) << "the close does not call again";
    EXPECT_FALSE(m->IsShowingAds());

    // The next one, closed early: no reward.
    Frames(3);
    ASSERT_TRUE(m->IsRewardedReady());
    m->ShowRewarded([&](bool earned) { calls.push_back(earned); });
    // One second is less than the 3 s needed to earn the reward, so here the close makes the
    // single callback, with false.
    Seconds(1);
    ads->CloseShowing();
    Frames(3);
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    const auto names = AttributionNames();
    // There were three requests but two shows. The request made while an ad was on screen adds to
    // neither event.
    EXPECT_EQ(std::count(names.begin(), names.end(), "af_rewarded_ad_eligible"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "af_rewarded_ad_displayed"), 2);
}

TEST_F(MediationTest, NoFillMeansTheToastAndNothingUnlocked) {
    Answers(R"({"default": {"result": "no_fill", "delay": 0}})");
    auto* m = Mediation({"i"}, {"r"});
    Frames(5);
    int calls = 0;
    // With nothing loaded a rewarded request makes no callback at all, unlike an interstitial
    // request, which calls back with false.
    m->ShowRewarded([&](bool) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(m->IsShowingAds());
    EXPECT_EQ(ads->Showing(), nullptr);
    // It starts as true so that the false checked below can only have come from the callback.
    bool told = true;
    m->ShowInterstitials(false, [&](bool ok) { told = ok; });
    EXPECT_FALSE(told) << "a path that shows nothing says so";
    EXPECT_FALSE(m->IsShowingAds());
}

TEST_F(MediationTest, AnExpiredHeldAdIsDroppedAndTheNextLoaded) {
    Answers(R"({"default": {"delay": 0, "expiry": 10}})");
    auto* m = Mediation({}, {"r"});
    Frames(3);
    ASSERT_TRUE(m->IsRewardedReady());
    EXPECT_EQ(CountEvents("load rewarded"), 1);
    // The held ad expires after 10 s without having been shown. Its removal starts the next load
    // by itself, so no request from the game is needed.
    Seconds(10.5);
    EXPECT_EQ(CountEvents("destroy rewarded"), 1);
    EXPECT_EQ(CountEvents("load rewarded"), 2);
    Frames(3);
    EXPECT_TRUE(m->IsRewardedReady());
}

TEST_F(MediationTest, ScriptedShowFailureResetsShowingAndTellsFalse) {
    Answers(R"({"default": {"delay": 0, "failToShow": true}})");
    auto* m = Mediation({"i"}, {"r"});
    Frames(3);
    std::vector<bool> rewards;
    m->ShowRewarded([&](bool earned) { rewards.push_back(earned); });
    // The failure arrives some frames after the call, so the showing flag is set first and has to
    // be cleared again when the failure comes.
    EXPECT_TRUE(m->IsShowingAds());
    Frames(3);
    EXPECT_FALSE(m->IsShowingAds());
    EXPECT_EQ(rewards, std::vector<bool>{false});
    bool shown = false;
    m->ShowInterstitials(false, [&](bool ok) { shown = ok; });
    Frames(3);
    EXPECT_FALSE(m->IsShowingAds()) << "a failed show leaves nothing waiting for a close";
}

TEST_F(MediationTest, EveryRequestIsChildDirectedAndUnderAge) {
    Answers(R"({"default": {"delay": 0}})");
    Mediation({"i"}, {"r"});
    Frames(3);
    // Without this check the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(ads->Requests().empty());
    for (const auto& r : ads->Requests()) {
        EXPECT_TRUE(r["childDirected"].get<bool>());
        EXPECT_TRUE(r["underAge"].get<bool>());
    }
}

TEST_F(MediationTest, RevenueOfAPaidImpressionReachesBothServices) {
    Answers(R"({"default": {"delay": 0, "valueMicros": 1234, "currency": "USD", "adSourceName": "PubMatic",
                "adSourceId": "3841544486172445473"}})");
    auto* m = Mediation({"i"}, {});
    Frames(3);
    m->ShowInterstitials(false, nullptr);
    Frames(3);
    // The analytics service is not ready: the impression waits (2 s, 4 s, ...) and is not lost.
    EXPECT_TRUE(services::EventRecorder::Analytics().Log().Entries().empty());
    const auto& attribution = services::EventRecorder::Attribution().Log().Entries();
    auto revenue = std::find_if(attribution.begin(), attribution.end(), [](auto& e) { return e.Name == "ad_revenue"; });
    ASSERT_NE(revenue, attribution.end());
    // The value is given in millionths, so 1234 becomes 0.001234. Attribution receives it as text,
    // while the analytics entry below holds a number.
    EXPECT_EQ(revenue->Values["values"]["value"], "0.001234");
    // The field named ad_unit_id carries the ad source's id, not the unit id i that was loaded.
    EXPECT_EQ(revenue->Values["values"]["ad_unit_id"], "3841544486172445473");
    EXPECT_EQ(revenue->Values["values"]["ad_format"], "interstitials");

    // Asking for the instance creates the manager, which the waiting impression needs. With waits
    // of 2 s and then 4 s the second retry falls at about 6 s, inside the 7 s that follow.
    PellimarSDK::FirebaseManager::Instance();
    Seconds(7);
    const auto& analytics = services::EventRecorder::Analytics().Log().Entries();
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0].Name, "ad_impression");
    // Comparing the dumped text checks the order of the fields and the number format as well as
    // the values.
    EXPECT_EQ(analytics[0].Values.dump(),
              R"({"ad_platform":"Admob","ad_source":"PubMatic","ad_unit_id":"3841544486172445473",)"
              R"("ad_format":"interstitials","value":0.001234,"currency":"USD"})");
}

// Inmobi and InMobi are both accepted and lead to the same id. The later entry inmobi with 5 does
// not replace the 30 already read, and Nobody leaves no entry behind.
TEST(RefreshTable, KnownNetworksMapToTheirIdsUnknownOnesAreSkipped) {
    using PellimarSDK::MediationManager;
    const auto map = MediationManager::ParseAdSourceRefreshRates(
        R"({"items":[{"network":"Inmobi","refreshTime":30},{"network":"inmobi","refreshTime":5},)"
        R"({"network":"Google","refreshTime":60},{"network":"Nobody","refreshTime":9}]})");
    EXPECT_EQ(map, (std::map<std::string, int>{{"7681903010231960328", 30}, {"5450213213286189855", 60}}));
    EXPECT_EQ(MediationManager::ParseAdSourceRefreshRates(
                  R"({"items":[{"network":"InMobi","refreshTime":45}]})"),
              (std::map<std::string, int>{{"7681903010231960328", 45}}));
    // Empty or broken text gives an empty table and no exception, so a bad remote value cannot
    // stop the caller.
    EXPECT_TRUE(MediationManager::ParseAdSourceRefreshRates("").empty());
    EXPECT_TRUE(MediationManager::ParseAdSourceRefreshRates("{not json").empty());
}

}  // namespace
