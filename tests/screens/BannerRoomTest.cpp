// Each castle's room keeps its floor and the gameplay screen's bottom controls above the
// test banner strip while it shows, and has the whole screen when no banner fills. The castle
// map's bottom does the same, and follows a banner that changes while the map shows.
#include <filesystem>
#include <fstream>

#include "GameFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "room/CameraController.h"
#include "screens/SelectRoomData.h"
#include "ui/BannerSpace.h"

namespace {

class BannerRoomTest : public GameFixture, public ::testing::WithParamInterface<int> {
protected:
    // Screen y of the room's floor: the bottom edge of the lowest view without a banner.
    static float FloorOnScreen() {
        const engine::Camera* camera = engine::Camera::Main();
        return camera ? camera->WorldToScreenPoint({0, -CameraController::ORIGIN_SIZE_CAMERA, 0}).y : -1;
    }
    // Screen y of the bottom edge of a gameplay control.
    static float BottomOf(const std::string& path) {
        engine::Node* node = engine::World::Get().FindNode(path);
        auto* rect = node ? node->GetComponent<engine::RectTransform>() : nullptr;
        return rect ? rect->ScreenRect().yMin : -1;
    }
    void Scripted(const char* ads) { std::ofstream(Data() / "test_ads.json") << ads; }
};

TEST_P(BannerRoomTest, TheFloorAndTheBottomControlsStayAboveTheBannerStrip) {
    Scripted(R"({"units": {"test/app-open": {"result": "no_fill"}}})");
    Start("", GetParam());
    Seconds(1.5);
    const float strip = BannerSpace::BottomPixels();
    ASSERT_GT(strip, 0) << "the test banner shows at the bottom";
    EXPECT_NEAR(FloorOnScreen(), strip, 0.5f);
    EXPECT_GE(BottomOf("GamePlay/Content/DressUp"), strip - 0.5f);
    EXPECT_GE(BottomOf("GamePlay/Content/DrawDress"), strip - 0.5f);
}

TEST_P(BannerRoomTest, WithNoBannerTheRoomHasTheWholeScreen) {
    Scripted(R"({"units": {"test/app-open": {"result": "no_fill"}, "test/banner": {"result": "no_fill"}}})");
    Start("", GetParam());
    Seconds(1.5);
    EXPECT_EQ(BannerSpace::BottomPixels(), 0);
    EXPECT_NEAR(FloorOnScreen(), 0, 0.5f);
    engine::Node* placeholder = engine::World::Get().FindNode("FakeBanner");
    EXPECT_FALSE(placeholder && placeholder->ActiveInHierarchy()) << "no placeholder bar over the floor";
}

class BannerMapTest : public GameFixture {
protected:
    // Screen y of the bottom edge of the map's lowest picture.
    static float MapBottomOnScreen() {
        engine::Node* tile = engine::World::Get().FindNode("Tile0");
        auto* picture = tile ? tile->GetComponent<engine::SpriteRenderer>() : nullptr;
        const engine::Camera* camera = engine::Camera::Main();
        if (!picture || !camera) return -1;
        return camera->WorldToScreenPoint({0, picture->Bounds().yMin, 0}).y;
    }
    static float CameraY() { return engine::Camera::Main()->GetNode().Position().y; }
};

TEST_F(BannerMapTest, TheBottomOfTheMapSitsOnTheBannerStripAndFollowsItWhenItChanges) {
    ToTheMap();
    ASSERT_TRUE(Ui()->SelectRoomMap());
    const float strip = BannerSpace::BottomPixels();
    ASSERT_GT(strip, 0) << "the test banner shows at the bottom";
    EXPECT_NEAR(MapBottomOnScreen(), strip, 0.5f);
    CameraController* cam = CameraController::IfExists();
    EXPECT_FLOAT_EQ(cam->CameraLimit().x, Ui()->SelectRoomMap()->CameraLimit().x) << "a finger stops there too";

    // A taller strip: the map resting on its bottom rises with it.
    const int taller = 0;
    BannerSpace::Claim(&taller, strip * 2);
    Frames(2);
    EXPECT_NEAR(MapBottomOnScreen(), strip * 2, 0.5f);

    // Scrolled up the map, the view stays where it is as the strip shrinks back; the lowest
    // view is higher again.
    const float before = cam->CameraLimit().x;
    cam->SetPosCamera({0, 10, -10});
    BannerSpace::Release(&taller);
    Frames(2);
    EXPECT_FLOAT_EQ(CameraY(), 10);
    EXPECT_GT(cam->CameraLimit().x, before);
    cam->SetPosCamera({0, cam->CameraLimit().x, -10});
    Frames(1);
    EXPECT_NEAR(MapBottomOnScreen(), strip, 0.5f);
}

TEST_F(BannerMapTest, WithNoBannerTheMapHasTheWholeScreen) {
    std::filesystem::create_directories(Data());
    std::ofstream(Data() / "test_ads.json")
        << R"({"units": {"test/app-open": {"result": "no_fill"}, "test/banner": {"result": "no_fill"}}})";
    ToTheMap();
    ASSERT_TRUE(Ui()->SelectRoomMap());
    EXPECT_EQ(BannerSpace::BottomPixels(), 0);
    EXPECT_NEAR(MapBottomOnScreen(), 0, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Castles, BannerRoomTest, ::testing::Range(0, 9),
                         [](const auto& info) { return "Castle" + std::to_string(info.param); });

}  // namespace
