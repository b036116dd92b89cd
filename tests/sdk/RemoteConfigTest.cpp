/*
 * Follows remote values from fetch to use: the manager fetches them, checks each against the list
 * of variables, and copies the accepted ones to the local store. Reads take the stored value first
 * and the default from the list otherwise. The same manager also holds analytics events until its
 * service is ready and then sends them in order, followed by the session markers. The variable
 * list is static, so a test that replaces it must put it back.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "sdk/FirebaseManager.h"
#include "sdk/PL_Data.h"
#include "sdk/PL_Utils.h"
#include "sdk/SDKManager.h"
#include "support/LogCapture.h"

namespace {

using PellimarSDK::FirebaseManager;
using PellimarSDK::PL_Data;
using PellimarSDK::PL_Utils;

// TruncateToInt drops the fraction towards zero, so -2.5 gives -2. Values outside the int range,
// infinities and NaN give no result; converting such a double directly to int is undefined in C++,
// so the range has to be tested before the cast.
TEST(PL_UtilsTest, ConversionsOfNumbersAndTexts) {
    const struct {
        double In;
        std::optional<int> Out;
    } numbers[] = {{7.9, 7},
                   {-2.5, -2},
                   {0.0, 0},
                   {2147483647.0, 2147483647},
                   {2147483648.0, std::nullopt},
                   {-1e20, std::nullopt},
                   {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
                   {std::numeric_limits<double>::infinity(), std::nullopt}};
    for (const auto& c : numbers) EXPECT_EQ(PL_Utils::TruncateToInt(c.In), c.Out) << c.In;
    const struct {
        const char* In;
        bool Out;
    } texts[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"1", false}, {"yes", false}, {"", false}, {"true ", false}};
    // Only the word true counts, in any mix of case. The last text has a trailing space and is
    // refused, so input is not trimmed.
    for (const auto& c : texts) EXPECT_EQ(PL_Utils::StringToBool(c.In), c.Out) << '"' << c.In << '"';
    EXPECT_TRUE(PL_Utils::IntToBool(1));
    // Only 1 counts as true. Other non-zero numbers do not, unlike in a plain C++ conversion.
    EXPECT_FALSE(PL_Utils::IntToBool(2));
    EXPECT_EQ(PL_Utils::ParseInt("-12"), -12);
    // The whole text must be an integer. 3.5 gives no result and is not cut to 3.
    EXPECT_EQ(PL_Utils::ParseInt("3.5"), std::nullopt);
}

using RemoteConfigTest = SdkFixture;

TEST_F(RemoteConfigTest, ReadsUseTheAssetDefaultUntilAValueIsStored) {
    EXPECT_EQ(PL_Data::GetIntData("ads_interval"), 30);
    EXPECT_TRUE(PL_Data::GetBoolData("enable_inter"));
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the text begins with this prefix.
    EXPECT_EQ(PL_Data::GetStringData("Adsource_Refresh_Rate_In_Second").value_or("").rfind("{\"items\"", 0), 0u);
    Store().SetInt("ads_interval", 45);
    Store().SetInt("enable_inter", 0);
    EXPECT_EQ(PL_Data::GetIntData("ads_interval"), 45);
    EXPECT_FALSE(PL_Data::GetBoolData("enable_inter"));
    LogCapture log;
    // The value really is in the store, so the 0 read below shows that the list is consulted
    // before the store.
    Store().SetInt("not_listed", 5);
    EXPECT_EQ(PL_Data::GetIntData("not_listed"), 0) << "only listed variables are readable";
    EXPECT_FALSE(PL_Data::GetStringData("not_listed"));
    // Each of the two reads logs the message once.
    EXPECT_EQ(log.Count("Fetching Remote Config Data Key not_listed not found!"), 2);
}

TEST_F(RemoteConfigTest, BooleanDefaultsAreTrueOnlyForTheWordTrue) {
    // This replaces the shared variable list for every reader, not only for this test.
    FirebaseManager::UseRemoteConfig(PellimarSDK::PL_RemoteConfig::FromJson(
        nlohmann::ordered_json::parse(R"({"_data": [
            {"VariableName": "a", "Type": "BOOLEAN", "DefaultValue": "TRUE"},
            {"VariableName": "b", "Type": "BOOLEAN", "DefaultValue": "1"},
            {"VariableName": "n", "Type": "NUMBER", "DefaultValue": "seven"},
            {"VariableName": "c", "Type": "NUMBER", "DefaultValue": "12"}]})"),
        "test"));
    EXPECT_TRUE(PL_Data::GetBoolData("a"));
    EXPECT_FALSE(PL_Data::GetBoolData("b"));
    EXPECT_EQ(FirebaseManager::GetRemoteConfigData("n"), nullptr) << "a Number default that is no number is refused";
    EXPECT_EQ(PL_Data::GetIntData("c"), 12);
    // The list from the asset is loaded again because the replacement would otherwise stay in
    // force for the tests that run later.
    FirebaseManager::UseRemoteConfig(PellimarSDK::PL_RemoteConfig::Load());
}

TEST_F(RemoteConfigTest, FetchedValuesAreCopiedWrongTypesRefusedMissingKeysKept) {
    Store().SetInt("time_reload_collap_ad", 44);  // from an earlier launch
    nlohmann::json values = nlohmann::json::parse(R"({
        "ads_interval": 7.9, "inter_delay_time": -2.5, "enable_inter": "yes", "show_open_ads": false,
        "rating_location": "3", "Adsource_Refresh_Rate_In_Second": {"items": []}, "new_model": "false",
        "Default_Refresh_Rate_In_Second": 1e12, "not_listed": 9})");
    // JSON text cannot express NaN, so this entry is added in code after parsing.
    values["Ads_Buffer_Size"] = std::nan("");  // never reaches an int
    // The scripted values must be in place before the manager is created, because its fetch starts
    // from there.
    remote->SetValues(values);
    world->CreateNode("Firebase")->AddComponent<FirebaseManager>();
    Frames(10);
    ASSERT_EQ(FirebaseManager::IfExists()->State(), "copied");
    // 7.9 is truncated and stored as 7, the same rule as in PL_Utils::TruncateToInt.
    EXPECT_EQ(Store().GetInt("ads_interval", -1), 7);
    EXPECT_FALSE(Store().HasKey("inter_delay_time")) << "-2 is below the variable's range";
    EXPECT_FALSE(Store().HasKey("enable_inter")) << "a text is no boolean";
    EXPECT_TRUE(PL_Data::GetBoolData("enable_inter")) << "an offline first start keeps interstitials on";
    EXPECT_EQ(Store().GetInt("show_open_ads", -1), 0);
    // The text "3" is not converted: a number variable takes only a JSON number.
    EXPECT_FALSE(Store().HasKey("rating_location"));
    EXPECT_FALSE(Store().HasKey("Default_Refresh_Rate_In_Second")) << "too big for an int";
    EXPECT_FALSE(Store().HasKey("Ads_Buffer_Size"));
    // A JSON object is accepted for a text variable and is stored as its compact text.
    EXPECT_EQ(Store().GetString("Adsource_Refresh_Rate_In_Second"), R"({"items":[]})");
    // Here the text "false" is accepted and stored as 0, while the text "yes" for enable_inter was
    // refused.
    EXPECT_EQ(Store().GetInt("new_model", -1), 0);
    EXPECT_EQ(Store().GetInt("time_reload_collap_ad", -1), 44) << "no remote value: the stored one stays";
    EXPECT_FALSE(Store().HasKey("not_listed"));
}

TEST_F(RemoteConfigTest, FailingAndThrottledFetchesStillCopyAndTellTheListeners) {
    for (auto mode : {services::LocalRemoteConfig::Mode::FAIL, services::LocalRemoteConfig::Mode::THROTTLE}) {
        SCOPED_TRACE(services::LocalRemoteConfig::ModeName(mode));
        SingletonRegistry::ResetAllForTests();
        remote->SetMode(mode);
        std::vector<bool> results;
        FirebaseManager::OnRemoteConfigFetched.Connect([&](bool ok) { results.push_back(ok); });
        auto* firebase = world->CreateNode("Firebase")->AddComponent<FirebaseManager>();
        Frames(10);
        EXPECT_EQ(firebase->State(), "copied");
        // Listeners hear false for the failed fetch and then true, so they must be ready for two
        // calls. Copying still happens, and the state reaches copied.
        EXPECT_EQ(results, (std::vector<bool>{false, true}));
        // The manager goes before the next mode is tried, so each pass checks a manager of its
        // own.
        world->DestroyImmediate(&firebase->GetNode());
    }
}

TEST_F(RemoteConfigTest, EventsBeforeReadyGoOutOnceInOrder) {
    remote->SetMode(services::LocalRemoteConfig::Mode::LATE);  // only the fetches are late
    // No frame runs between creating the manager and adding the two events, so they are certain to
    // arrive before it is ready.
    auto* firebase = world->CreateNode("Firebase")->AddComponent<FirebaseManager>();
    PellimarSDK::SDKManager::AddTrackingEvent("first");
    PellimarSDK::SDKManager::AddTrackingEvent("second");
    EXPECT_EQ(firebase->QueuedEvents(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(services::EventRecorder::Analytics().Log().Entries().empty());
    Frames(3);
    ASSERT_TRUE(FirebaseManager::IsReady());
    PellimarSDK::SDKManager::AddTrackingEvent("third");
    Frames(3);
    std::vector<std::string> names;
    for (const auto& e : services::EventRecorder::Analytics().Log().Entries()) names.push_back(e.Name);
    // The third event was added after the manager became ready. It must come behind the queued
    // ones, and none may appear twice.
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(firebase->QueuedEvents().empty());
}

TEST_F(RemoteConfigTest, AnUnavailableServiceKeepsEventsQueuedAndStartsNoMarkers) {
    remote->SetMode(services::LocalRemoteConfig::Mode::UNAVAILABLE);
    auto* firebase = world->CreateNode("Firebase")->AddComponent<FirebaseManager>();
    PellimarSDK::SDKManager::AddTrackingEvent("waiting");
    Frames(5);
    EXPECT_FALSE(FirebaseManager::IsReady());
    EXPECT_EQ(firebase->State(), "unavailable");
    EXPECT_EQ(firebase->QueuedEvents(), std::vector<std::string>{"waiting"});
    // Session markers are delayed calls owned by the manager, so a count of 0 shows that none were
    // scheduled.
    EXPECT_EQ(calls->PendingCount(firebase), 0u);
}

TEST_F(RemoteConfigTest, SessionMarkersFollowUnpausedGameTime) {
    world->CreateNode("Firebase")->AddComponent<FirebaseManager>();
    Frames(3);
    ASSERT_TRUE(FirebaseManager::IsReady());
    auto names = [] {
        std::vector<std::string> out;
        for (const auto& e : services::EventRecorder::Analytics().Log().Entries()) out.push_back(e.Name);
        return out;
    };
    world->Clock().TimeScale = 0;
    // 200 s is longer than the first marker's two minutes, so a timer on real time would already
    // have sent session_2m.
    Seconds(200);
    EXPECT_TRUE(names().empty()) << "the paused game counts no play time";
    world->Clock().TimeScale = 1;
    Seconds(121);
    EXPECT_EQ(names(), std::vector<std::string>{"session_2m"});
    // Play time is now 121 + 1800 = 1921 s, just over 32 minutes. That passes the last expected
    // marker at 30 minutes, and each marker must have been sent once.
    Seconds(30 * 60);
    EXPECT_EQ(names(), (std::vector<std::string>{"session_2m", "session_5m", "session_10m", "session_15m",
                                                 "session_20m", "session_30m"}));
}

}  // namespace
