// The countdown before an interstitial, switched on by the remote "ads_inter_countdown": the
// game's screens show the ad layer's panel for three seconds, then the interstitial comes.
#include <fstream>

#include "GameFixture.h"

#include "engine/scene/World.h"
#include "sdk/AdStack.h"

namespace {

class AdBreakTest : public GameFixture {
protected:
    static bool AdOnScreen() { return engine::World::Get().FindNode("TestAdClose") != nullptr; }
};

TEST_F(AdBreakTest, WithTheCountdownOnAnInterstitialWaitsBehindThePanelForThreeSeconds) {
    std::ofstream(Data() / "remote_config.json") << R"({"mode": "ok", "values": {"ads_inter_countdown": true}})";
    Start("", 0);
    Seconds(1.2);
    PellimarSDK::IAdScreens* screens = PellimarSDK::AdStack::Screens();
    ASSERT_NE(screens, nullptr);
    Tap("GamePlay/Content/Back");
    Frames(2);
    EXPECT_TRUE(screens->IsAdsBreakShowing()) << "the countdown panel is up";
    EXPECT_FALSE(AdOnScreen());
    Seconds(2.5);
    EXPECT_FALSE(AdOnScreen()) << "not before the three seconds are over";
    Seconds(1);
    EXPECT_FALSE(screens->IsAdsBreakShowing());
    EXPECT_TRUE(AdOnScreen()) << "the interstitial follows the countdown";
}

}  // namespace
