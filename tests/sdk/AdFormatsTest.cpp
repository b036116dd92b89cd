/*
 * Checks when each ad format may request and show ads, using scripted ad answers and a scripted
 * consent form. Consent comes first: until it has been given, banner calls made early produce no
 * request. App-open ads then depend on the loading state, the remote switches and the full-screen
 * flag that the mediation manager shares with the other formats. The last tests follow two timed
 * paths, the countdown before an interstitial and the change of a collapsible banner into a normal
 * one. Results are read from the recorded requests and events, so a test must set its answers
 * before the first load.
 */
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "core/UserData.h"
#include "core/GameManagerData.h"
#include "engine/scene/AppEvents.h"
#include "engine/time/LocalClock.h"
#include "engine/ui/Text.h"
#include "sdk/AdMobBanner.h"
#include "sdk/AdScreensHost.h"
#include "sdk/Adbreak.h"
#include "sdk/AppOpenAdManager.h"
#include "sdk/Banner.h"
#include "sdk/UMPManager.h"
#include "services/TestBannerView.h"
#include "services/TestConsentForm.h"

namespace {

using PellimarSDK::AppOpenAdManager;
using PellimarSDK::Banner;
using services::TestConsentForm;

// The buffer is held between 1 and 10 and the refresh time between 5 and 150 s, except that a
// refresh of 0 or less becomes 0. The pair 25 and 300 therefore gives 10 and 150, while 3 and -4
// gives 3 and 0.
TEST(BannerConfiguration, BufferAndRefreshAreClampedAndZeroMeansNoRefresh) {
    const struct {
        int Buffer, Refresh;
        int WantBuffer, WantRefresh;
    } cases[] = {{0, 2, 1, 5}, {25, 300, 10, 150}, {3, 120, 3, 120}, {3, 0, 3, 0}, {3, -4, 3, 0}};
    for (const auto& c : cases) {
        const auto r = Banner::Configure(c.Buffer, c.Refresh, {{"id", 1}, {"off", 0}});
        EXPECT_EQ(r.BufferSize, c.WantBuffer);
        EXPECT_EQ(r.DefaultSeconds, c.WantRefresh);
        // The lower limit of 5 s holds for single sources as well: 1 is raised to 5, while 0 stays
        // 0 and keeps that source's refresh off.
        EXPECT_EQ(r.PerSource.at("id"), 5);
        EXPECT_EQ(r.PerSource.at("off"), 0);
    }
    // The width is pixels times 160 divided by dpi, rounded down: 1080 * 160 / 420 is 411.4, which
    // gives 411.
    EXPECT_EQ(Banner::AdaptiveWidthDp(1080, 420), 411);
    EXPECT_EQ(Banner::AdaptiveWidthDp(720, 0), 720) << "a dpi of 0 counts as 160";
    EXPECT_EQ(Banner::AdaptiveWidthDp(720, -30), 720);
}

class AdFormatsTest : public SdkFixture {
protected:
    void TearDown() override {
        // The form was built on the fixture's world, so it is released before the base fixture
        // takes its own parts down.
        consent.reset();
        SdkFixture::TearDown();
    }
    PellimarSDK::UMPManager* Ump(TestConsentForm::Outcome outcome) {
        // The scripted form is in place before the manager exists, so InitUMP meets the chosen
        // outcome from its first step.
        consent = std::make_unique<TestConsentForm>(*world, outcome);
        return world->CreateNode("UMP")->AddComponent<PellimarSDK::UMPManager>();
    }
    std::unique_ptr<TestConsentForm> consent;
};

// What counts is whether ads may be requested, not whether the consent step went without error. An
// information error normally blocks ads, yet the same error with permission to request still
// starts them.
TEST_F(AdFormatsTest, ConsentOutcomesDecideWhetherAdsStart) {
    const struct {
        TestConsentForm::Outcome Outcome;
        bool AdsStart;
    } cases[] = {
        {TestConsentForm::Outcome::NotRequired, true}, {TestConsentForm::Outcome::Obtained, true},
        {TestConsentForm::Outcome::Denied, false},     {TestConsentForm::Outcome::InfoError, false},
        {TestConsentForm::Outcome::InfoErrorCanRequest, true}, {TestConsentForm::Outcome::FormError, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TestConsentForm::OutcomeName(c.Outcome));
        // Each row needs a manager that remembers nothing of the row before, so the singletons are
        // cleared before a new one is made.
        SingletonRegistry::ResetAllForTests();
        auto* ump = Ump(c.Outcome);
        int started = 0;
        ump->InitUMP([&] { ++started; }, nullptr, nullptr);
        Frames(4);
        EXPECT_EQ(started, c.AdsStart ? 1 : 0);
        // Whichever way the consent step ends, refusal and errors included, the game must be
        // running at normal speed afterwards.
        EXPECT_EQ(world->Clock().TimeScale, 1.0f);
        world->DestroyImmediate(&ump->GetNode());
        // The old form is dropped here because Ump builds the next one before its assignment would
        // release the previous, and two forms would then exist on one world for a moment.
        consent.reset();
    }
}

TEST_F(AdFormatsTest, AFormThatNeverReturnsKeepsTheGamePausedAndRequestsNothing) {
    auto* ump = Ump(TestConsentForm::Outcome::Never);
    int started = 0, paused = 0;
    ump->InitUMP([&] { ++started; }, [&] { ++paused; }, nullptr);
    // Frames still advance while the time scale is 0, so this wait gives a wrong start or a second
    // pause callback time to appear.
    Frames(60);
    EXPECT_EQ(world->Clock().TimeScale, 0.0f);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(consent->IsFormShown());
    EXPECT_TRUE(ads->Requests().empty());
}

TEST_F(AdFormatsTest, TheStandardBannerWaitsForConsent) {
    auto* m = world->CreateNode("MediationManager")->AddComponent<PellimarSDK::MediationManager>();
    m->BANNER_ANDROID_ID = "b";
    // This call leads to no request by itself, but it is not lost: the banner is requested after
    // InitializeMediation without InitBanner being called again.
    m->InitBanner();  // the remote values arrived before consent
    Frames(60);
    EXPECT_TRUE(ads->Requests().empty());
    m->InitializeMediation();
    Frames(60);
    ASSERT_EQ(ads->Requests().size(), 1u);
    EXPECT_EQ(ads->Requests()[0]["format"], "banner");
    EXPECT_TRUE(ads->IsBannerShown());
    EXPECT_NE(world->FindNode("TestBanner"), nullptr) << "a strip is drawn";
    m->InitBanner();
    Frames(60);
    EXPECT_EQ(ads->Requests().size(), 1u) << "created once";
}

// Holds the set-up for app-open ads: a wall clock the test controls, answers that arrive without
// delay, and a loading state that starts as not done. A test picks the cold start or the resume
// path by leaving IsLoadDone alone or setting it before Init.
class AppOpenTest : public AdFormatsTest {
protected:
    void SetUp() override {
        AdFormatsTest::SetUp();
        // Ad validity is measured on the local clock. Fixing it lets a test jump over hours at
        // once, and TearDown has to release it so that later tests see running time again.
        engine::LocalClock::Fix("2026-06-01 10:00");
        Answers(R"({"default": {"delay": 0}})");
        mediation = Mediation({}, {});
        game = world->CreateNode("Game")->AddComponent<GameManagerData>();
        appOpen = world->CreateNode("AOA")->AddComponent<AppOpenAdManager>();
        appOpen->AndroidUnitID = "aoa";
    }
    void TearDown() override {
        engine::LocalClock::Release();
        AdFormatsTest::TearDown();
    }
    // Counts shows since the start of the test, so later checks in a test compare with a running
    // total.
    int Shown() const { return CountEvents("show app_open"); }
    PellimarSDK::MediationManager* mediation = nullptr;
    GameManagerData* game = nullptr;
    AppOpenAdManager* appOpen = nullptr;
};

TEST_F(AppOpenTest, ColdStartShowsOverTheLoadingScreenOnceAndNotAfterIt) {
    // IsLoadDone is still false, which makes this a cold start: the ad is shown as soon as it has
    // loaded, without any resume.
    appOpen->Init();
    Frames(2);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(mediation->IsShowingAds());
    ads->CloseShowing();
    Frames(3);
    EXPECT_FALSE(mediation->IsShowingAds());
    EXPECT_TRUE(appOpen->IsAdAvailable()) << "the next one is loaded and held";
    Frames(30);
    EXPECT_EQ(Shown(), 1) << "the replacement waits for a resume";
}

TEST_F(AppOpenTest, FirstLaunchSwitchAndLoadingDoneCancelTheColdStartAd) {
    Store().SetInt("show_open_ads_first_open", 0);
    appOpen->Init();
    Frames(3);
    EXPECT_EQ(Shown(), 0) << "first launch with the first-open switch off";
    // The end of loading closes the cold-start path but does not throw away the ad already loaded.
    game->IsLoadDone = true;
    EXPECT_TRUE(appOpen->IsAdAvailable()) << "kept for a later resume";
}

TEST_F(AppOpenTest, ResumeRulesAndValidity) {
    game->IsLoadDone = true;
    appOpen->Init();
    Frames(3);
    ASSERT_TRUE(appOpen->IsAdAvailable());
    auto resume = [&] {
        // Two quick pause and return pairs are sent on purpose. If each return made its own check,
        // the first would use up IsSkipResumeAds and the second could already show the ad, which
        // the skip case below would reveal.
        engine::AppEvents::Pause().Emit(true);
        engine::AppEvents::Pause().Emit(false);
        engine::AppEvents::Pause().Emit(true);
        engine::AppEvents::Pause().Emit(false);  // two quick returns: one check
        // The resume check comes a short time after the return, so the result is read only after
        // this wait.
        Seconds(0.6);
    };
    resume();
    EXPECT_EQ(Shown(), 0) << "no doll touched yet";
    UserData::SetIsClickDoll(true);
    PellimarSDK::MediationManager::IsSkipResumeAds = true;  // back from a rewarded ad
    resume();
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(PellimarSDK::MediationManager::IsSkipResumeAds) << "the skip is used up";
    Store().SetInt("show_open_ads", 0);
    resume();
    EXPECT_EQ(Shown(), 0) << "show_open_ads off";
    Store().SetInt("show_open_ads", 1);
    resume();
    EXPECT_EQ(Shown(), 1);
    ads->CloseShowing();
    Frames(3);

    // Held more than 4 hours: not shown.
    ASSERT_TRUE(appOpen->IsAdAvailable());
    // This is 14401 s, one second past the four-hour limit. The count of shows then stays at 1
    // from the earlier resume.
    engine::LocalClock::Advance(4 * 3600 + 1);
    EXPECT_FALSE(appOpen->IsAdAvailable());
    resume();
    EXPECT_EQ(Shown(), 1);
}

TEST_F(AppOpenTest, NotShownOverAnotherFullScreenAd) {
    game->IsLoadDone = true;
    UserData::SetIsClickDoll(true);
    appOpen->Init();
    Frames(3);
    // The flag is set by hand instead of showing a real interstitial. Loading is done and a doll
    // has been touched, so the flag is what holds the ad back.
    mediation->ToggleIsShowingAds(true);  // an interstitial is on screen
    engine::AppEvents::Pause().Emit(true);
    engine::AppEvents::Pause().Emit(false);
    Seconds(0.6);
    EXPECT_EQ(Shown(), 0);
    mediation->ToggleIsShowingAds(false);
}

TEST_F(AdFormatsTest, ARewardedAdDuringTheCountdownCancelsTheInterstitial) {
    // With this switch on, ShowInterstitials opens the countdown panel first and the ad follows
    // when the count ends.
    Store().SetInt("ads_inter_countdown", 1);
    Answers(R"({"default": {"delay": 0}})");
    auto* host = world->CreateNode("AdScreens")->AddComponent<PellimarSDK::AdScreensHost>();
    auto* m = Mediation({"i"}, {"r"});
    Frames(3);
    m->ShowInterstitials(false, nullptr);
    ASSERT_TRUE(host->IsAdsBreakShowing());
    auto* panel = world->FindObjectOfType<PellimarSDK::Adbreak>();
    ASSERT_NE(panel, nullptr);
    auto label = [&] { return world->FindNode("AdsBreak/Bubble/Label")->GetComponent<engine::Text>()->GetText(); };
    EXPECT_EQ(label(), "Ads in  3s");
    // The extra 0.05 s takes the clock past the one-second step, so the label has surely changed.
    Seconds(1.05);
    EXPECT_EQ(label(), "Ads in  2s");
    m->ShowRewarded(nullptr);
    EXPECT_FALSE(host->IsAdsBreakShowing());
    // About 2 s of the countdown were left, so an interstitial that had not been cancelled would
    // have appeared within this wait.
    Seconds(5);
    EXPECT_EQ(CountEvents("show interstitial"), 0) << "the pending interstitial is dropped";
    EXPECT_EQ(CountEvents("show rewarded"), 1);
    ads->CloseShowing();
    Frames(3);

    // Uninterrupted, the interstitial follows the countdown.
    Seconds(3);
    m->ShowInterstitials(false, nullptr);
    // The waits of 2.9 s and 0.2 s bracket the end of the three-second countdown.
    Seconds(2.9);
    EXPECT_EQ(CountEvents("show interstitial"), 0);
    Seconds(0.2);
    EXPECT_EQ(CountEvents("show interstitial"), 1);
    EXPECT_FALSE(host->IsAdsBreakShowing());
}

TEST_F(AdFormatsTest, CollapsibleBannerBecomesNormalAfterItsTimeAndStays) {
    Store().SetInt("time_reload_collap_ad", 30);
    Answers(R"({"default": {"delay": 0}})");
    auto* collapsible = world->CreateNode("AdMobBanner")->AddComponent<PellimarSDK::AdMobBanner>();
    collapsible->ANDROID_AD_UNIT_ID = "c";
    collapsible->LoadAd(PellimarSDK::BANNER_TYPE::COLLAPSIBLE);
    EXPECT_TRUE(ads->Requests().empty()) << "nothing before consent";
    // The banner was asked for before mediation existed. Starting mediation releases that request,
    // so LoadAd is not called a second time.
    Mediation({}, {});
    Frames(3);
    ASSERT_EQ(ads->Requests().size(), 1u);
    EXPECT_EQ(ads->Requests()[0]["extras"]["collapsible"], "bottom");
    EXPECT_TRUE(collapsible->HasReloadTimer());
    Seconds(30.1);
    ASSERT_EQ(ads->Requests().size(), 2u);
    EXPECT_FALSE(ads->Requests()[1]["extras"].contains("collapsible"));
    // The request that replaces the collapsible banner carries only an identifier of 36
    // characters, the length of a UUID written with hyphens.
    EXPECT_EQ(ads->Requests()[1]["extras"]["collapsible_request_id"].get<std::string>().size(), 36u);
    // Two more periods of 30 s pass, so a timer that was still running would have added requests.
    Seconds(60);
    EXPECT_EQ(ads->Requests().size(), 2u) << "a normal banner ends the cycle";

    Store().SetInt("time_reload_collap_ad", 0);
    collapsible->LoadAd(PellimarSDK::BANNER_TYPE::COLLAPSIBLE);
    EXPECT_FALSE(collapsible->HasReloadTimer()) << "0 means no reload timer";
}

}  // namespace
