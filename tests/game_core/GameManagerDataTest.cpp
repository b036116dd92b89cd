/*
 * Drives the app-level manager frame by frame against test doubles for the ads SDK, the consent
 * form and the ad managers, and checks what reaches them and in what order. The chain tests
 * install the doubles first, create the manager, then advance frames, because each frame carries
 * the chain one step further. The banner tests run no frames and call the manager directly, so the
 * shared event list holds only what those calls caused. The remaining tests cover frame settings,
 * day or night, and the loading screen's lifetime.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameCoreFixture.h"
#include "core/GameManagerData.h"
#include "core/ILoadingScreen.h"
#include "core/UserData.h"
#include "engine/scene/AppSettings.h"
#include "engine/scene/StateDump.h"
#include "sdk/AdStack.h"
#include "sdk/UMPManager.h"
#include "services/TestAdNetwork.h"
#include "services/TestConsentForm.h"

namespace {

using services::TestAdNetwork;
using services::TestConsentForm;

// What the app-level manager asks of the ad managers, recorded in order.
class RecordingAdManagers : public PellimarSDK::IAppOpenAdManager,
                            public PellimarSDK::IMediationManager,
                            public PellimarSDK::IAdMobBanner {
public:
    // Registering in the constructor means that calls made through AdStack land in this object's
    // event list from the moment it exists.
    RecordingAdManagers() {
        PellimarSDK::AdStack::SetAppOpen(this);
        PellimarSDK::AdStack::SetMediation(this);
        PellimarSDK::AdStack::SetBanner(this);
    }
    // The object is reachable through three interface bases, so the cast names the one whose
    // pointer is handed to Uninstall.
    ~RecordingAdManagers() override { PellimarSDK::AdStack::Uninstall(static_cast<PellimarSDK::IMediationManager*>(this)); }
    void Init() override { Events.push_back("appopen.init"); }
    void InitializeMediation() override { Events.push_back("mediation.init"); }
    void ShowBanner(bool isEnable) override { Events.push_back(isEnable ? "banner.show" : "banner.hide"); }
    void LoadAd(PellimarSDK::BANNER_TYPE type) override {
        Events.push_back(std::string("collapsible.load ") + PellimarSDK::BannerTypeName(type));
    }
    void ShowInterstitials(bool, Callback) override {}
    void ShowRewarded(Callback) override {}
    bool CanShowAdsInter() const override { return false; }
    bool IsInterReady() const override { return false; }
    bool IsRewardedReady() const override { return false; }
    bool IsShowingAds() const override { return false; }
    // One list serves all three interfaces, so that order across them can be checked, such as
    // "appopen.init" before "mediation.init".
    std::vector<std::string> Events;
};

class GameManagerDataTest : public GameCoreFixture {
protected:
    // The ad network and the consent form were built on World(), so they are released in this hook
    // and not left to the fixture's own destruction.
    void BeforeWorldGoes() override {
        consent.reset();
        ads.reset();
        managers.reset();
    }
    // Call this before the first frame runs, since that is when the manager asks for the ads SDK.
    // The default outcome settles consent without a form, so the chain runs through without a
    // pause.
    void InstallServices(TestConsentForm::Outcome outcome = TestConsentForm::Outcome::NotRequired) {
        ads = std::make_unique<TestAdNetwork>(World());
        consent = std::make_unique<TestConsentForm>(World(), outcome);
        managers = std::make_unique<RecordingAdManagers>();
        World().CreateNode("UMPManager")->AddComponent<PellimarSDK::UMPManager>();
    }
    std::unique_ptr<RecordingAdManagers> managers;
    GameManagerData* Create() {
        return World().CreateNode("GameManager")->AddComponent<GameManagerData>();
    }
    std::unique_ptr<TestAdNetwork> ads;
    std::unique_ptr<TestConsentForm> consent;
};

// The three settings start at values the manager must change, so the checks cannot pass on
// leftovers.
TEST_F(GameManagerDataTest, CreationFixesFrameSettingsAndSurvivesSceneLoads) {
    engine::AppSettings::VSync = true;
    engine::AppSettings::MultiTouch = true;
    World().Clock().TargetFrameRate = 30;
    GameManagerData* gm = Create();
    EXPECT_EQ(World().Clock().TargetFrameRate, 60);
    EXPECT_FALSE(engine::AppSettings::VSync);
    EXPECT_FALSE(engine::AppSettings::MultiTouch);

    World().CreateNode("SceneStuff");
    // The loader builds nothing and reports success, so whatever is found after the load must have
    // survived it.
    World().SetSceneLoader([](engine::World&, const std::string&) { return true; });
    ASSERT_TRUE(World().LoadScene("Gameplay"));
    EXPECT_EQ(World().FindNode("SceneStuff"), nullptr);
    EXPECT_EQ(GameManagerData::Instance(), gm);
    EXPECT_FALSE(GameManagerData::IsQuit());
}

struct ClockCase {
    const char* Time;
    bool Night;
};

TEST_F(GameManagerDataTest, DayOrNightFromTheLocalHourAtTheFirstFrame) {
    // The cases sit on both sides of each switch: 05:59 is night and 06:00 day, 16:59 is day and
    // 17:00 night. 23:59 and 00:00 show that night runs across midnight.
    const ClockCase cases[] = {
        {"2024-06-01 05:59", true},  {"2024-06-01 06:00", false}, {"2024-06-01 16:59", false},
        {"2024-06-01 17:00", true},  {"2024-06-01 00:00", true},  {"2024-06-01 23:59", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Time);
        ASSERT_TRUE(engine::LocalClock::Fix(c.Time));
        // Storing the opposite of the expected answer shows both that creation leaves the value
        // alone and that the first frame writes it.
        UserData::SetIsNight(!c.Night);
        GameManagerData* gm = Create();
        EXPECT_EQ(UserData::IsNight(), !c.Night) << "decided on the first frame, not at creation";
        Frames(1);
        EXPECT_EQ(UserData::IsNight(), c.Night);
        // The singleton's state outlives its node and the destroy marks it as quit, so the
        // registry is cleared afterwards to let the next case start with a fresh manager.
        World().DestroyImmediate(&gm->GetNode());
        SingletonRegistry::ResetAllForTests();
    }
}

TEST_F(GameManagerDataTest, AdChainRunsInOrderOneStepPerCompletion) {
    InstallServices();
    Create();
    Frames(1);  // first frame: the ads SDK is asked
    EXPECT_EQ(ads->Events(), (std::vector<std::string>{"ads.init"}));
    Frames(1);  // SDK ready -> consent requested
    EXPECT_EQ(consent->Events(), (std::vector<std::string>{"consent.request under-age"}));
    // The ad managers stay untouched while consent is only requested; their start belongs to the
    // next step.
    EXPECT_TRUE(managers->Events.empty());
    Frames(1);  // consent settled -> app-open ads, then mediation
    EXPECT_EQ(ads->Events(), (std::vector<std::string>{"ads.init", "ads.ready"}));
    EXPECT_EQ(managers->Events, (std::vector<std::string>{"appopen.init", "mediation.init"}));
    EXPECT_EQ(consent->Status(), "NotRequired");
    EXPECT_EQ(World().Clock().TimeScale, 1.0f);
    // Extra frames would expose a step that repeats, as the event counts would grow past two.
    Frames(5);
    EXPECT_EQ(ads->Events().size(), 2u) << "the chain runs once";
    EXPECT_EQ(managers->Events.size(), 2u) << "the chain runs once";

    // The doubles also report into the state dump, which must agree with the events read from them
    // directly.
    const auto dump = engine::StateDump::Collect();
    EXPECT_EQ(dump["adNetwork"]["events"].size(), 2u);
    EXPECT_EQ(dump["consent"]["status"], "NotRequired");
}

// Three frames bring the chain to the open form and the fourth settles it. With Obtained, for
// example, the time scale is 0 after frame three and 1 after frame four, and mediation has
// started. With the two error outcomes no form comes up, so time never stops.
TEST_F(GameManagerDataTest, ConsentFormPausesTheGameAndItsOutcomeDecidesTheRest) {
    struct Case {
        TestConsentForm::Outcome Outcome;
        bool AdsStarted;
        bool Paused;
    };
    const Case cases[] = {
        {TestConsentForm::Outcome::Obtained, true, true},
        {TestConsentForm::Outcome::Denied, false, true},
        // A consent error starts ads only while the consent SDK still says they may be requested.
        {TestConsentForm::Outcome::InfoError, false, false},
        {TestConsentForm::Outcome::InfoErrorCanRequest, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TestConsentForm::OutcomeName(c.Outcome));
        InstallServices(c.Outcome);
        GameManagerData* gm = Create();
        Frames(3);
        EXPECT_EQ(World().Clock().TimeScale, c.Paused ? 0.0f : 1.0f) << "while the form is up";
        Frames(1);
        EXPECT_EQ(World().Clock().TimeScale, 1.0f);
        const auto& events = managers->Events;
        // Only whether mediation began matters here, so the list is searched and not compared
        // whole.
        const bool started = std::find(events.begin(), events.end(), "mediation.init") != events.end();
        EXPECT_EQ(started, c.AdsStarted);
        EXPECT_EQ(consent->Status(), TestConsentForm::OutcomeName(c.Outcome));
        World().DestroyImmediate(&gm->GetNode());
        SingletonRegistry::ResetAllForTests();
        // The doubles go before the next InstallServices. Assigning over a live one would build
        // the new double first and then run the old one's destructor, which uninstalls after the
        // new one has registered.
        consent.reset();
        ads.reset();
        managers.reset();
    }
}

// Nothing is installed, so the first step finds no SDK; the three frames are as many as the full
// chain takes.
TEST_F(GameManagerDataTest, WithoutAnAdsSdkTheGameStartsWithoutAds) {
    Create();
    Frames(3);
    EXPECT_EQ(PellimarSDK::AdStack::MobileAds(), nullptr);
    EXPECT_TRUE(GameManagerData::Exists());
}

// The manager goes after the SDK was asked but before consent is requested, so the later steps
// must finish without touching it.
TEST_F(GameManagerDataTest, TheChainGoesOnWhenTheManagerIsGone) {
    InstallServices();
    GameManagerData* gm = Create();
    Frames(1);
    World().DestroyImmediate(&gm->GetNode());
    Frames(3);
    EXPECT_EQ(managers->Events.back(), "mediation.init");
}

// Banner choice: (show_collap_ad, IsEndGame, IsLoadDone) -> what the ad network saw.
TEST_F(GameManagerDataTest, BannerChoiceFollowsTheStoredRemoteSwitch) {
    InstallServices();
    GameManagerData* gm = Create();
    // Calling back() on an empty vector is undefined, so an empty list reads as an empty string.
    auto last = [&] { return managers->Events.empty() ? std::string() : managers->Events.back(); };

    gm->CheckBannerInGame();
    EXPECT_EQ(last(), "banner.show");
    gm->ShowAdMobBanner(PellimarSDK::BANNER_TYPE::NORMAL);
    EXPECT_EQ(last(), "banner.show") << "the collapsible banner is off while show_collap_ad is off";

    // The switch is read from the store on each call: the same CheckBannerInGame that gave
    // "banner.show" now loads the collapsible banner.
    Store().SetInt(GameManagerData::SHOW_COLLAP_AD, 1);
    gm->CheckBannerInGame();
    EXPECT_EQ(last(), "collapsible.load NORMAL");
    gm->IsEndGame = true;
    gm->CheckBannerInGame();
    EXPECT_EQ(last(), "collapsible.load COLLAPSIBLE");
    // IsEndGame is still true here, yet this path asks for NORMAL; the end-of-game choice belongs
    // to CheckBannerInGame.
    gm->InitializeBannerAd();
    EXPECT_EQ(last(), "collapsible.load NORMAL");

    Store().SetInt(GameManagerData::SHOW_COLLAP_AD, 0);
    // The last event alone could not show that nothing was sent, so the count is compared.
    const size_t before = managers->Events.size();
    gm->InitializeBannerAd();
    EXPECT_EQ(managers->Events.size(), before) << "the standard banner waits for the loading screen";
    gm->IsLoadDone = true;
    gm->InitializeBannerAd();
    EXPECT_EQ(last(), "banner.show");
}

// Neither condition is enough alone. The fetched config is remembered, so once loading is done a
// single check shows exactly one banner.
TEST_F(GameManagerDataTest, RemoteConfigAndLoadingBothNeededForTheBanner) {
    InstallServices();
    GameManagerData* gm = Create();
    gm->CheckBannerCondition();
    gm->OnRemoteConfigFetched();
    EXPECT_TRUE(managers->Events.empty()) << "loading not done yet";
    EXPECT_TRUE(gm->IsRemoteConfigFetched());
    EXPECT_FALSE(gm->CheckLoading());
    gm->IsLoadDone = true;
    EXPECT_TRUE(gm->CheckLoading());
    gm->CheckBannerCondition();
    EXPECT_EQ(managers->Events, (std::vector<std::string>{"banner.show"}));
}

// Being a component, this screen dies with its node, which lets the test take it away while the
// manager has been told of it.
class FakeLoadingScreen : public engine::ComponentT<FakeLoadingScreen>, public ILoadingScreen {
public:
    void ForceDoneLoad() override { ++Forced; }
    int Forced = 0;
};

TEST_F(GameManagerDataTest, ForceDoneLoadReachesTheLoadingScreenOnlyWhileItExists) {
    GameManagerData* gm = Create();
    gm->ForceDoneLoad();  // none set: logged, nothing else
    auto* screen = World().CreateNode("Loading")->AddComponent<FakeLoadingScreen>();
    gm->SetLoadingScreen(screen);
    gm->ForceDoneLoad();
    EXPECT_EQ(screen->Forced, 1);
    // The counter is gone with the screen, so the last call is checked only by returning without
    // harm.
    World().DestroyImmediate(&screen->GetNode());
    gm->ForceDoneLoad();
}

}  // namespace
