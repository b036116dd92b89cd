#include "UiFixture.h"
#include "engine/render/Camera.h"

using namespace engine;

// A world-space canvas of 200 x 100 units scaled by 0.01 (2 x 1 world units) at (1, 0),
// seen by a camera 16 pixels per unit on a 64 x 64 canvas.
class UiWorldCanvas : public UiFixture {
protected:
    void SetUp() override {
        Start(64, 64);
        auto* camNode = world.CreateNode("Main Camera");
        camNode->SetTag("MainCamera");
        camNode->SetPosition({0, 0, -10});
        camNode->AddComponent<Camera>()->OrthographicSize = 2;
        auto* node = world.CreateNode("Sign");
        node->SetPosition({1, 0, 0});
        node->SetLocalScale({0.01f, 0.01f, 1});
        canvas = node->AddComponent<Canvas>();
        canvas->SetMode(Canvas::RenderMode::WorldSpace);
        node->GetComponent<RectTransform>()->SetSizeDelta({200, 100});
        image = ImageBox(node, "Panel", {0, 0}, {200, 100}, {1, 0, 0, 1});
    }
    Canvas* canvas;
    Image* image;
};

TEST_F(UiWorldCanvas, DrawnByTheCameraWhereItStandsInTheWorld) {
    world.Tick();
    // World x 0..2, y -0.5..0.5 -> pixels x 32..64, y 24..40.
    EXPECT_EQ(At(40, 32).r, 255);
    EXPECT_EQ(At(62, 25).r, 255);
    EXPECT_EQ(At(30, 32).r, 0);
    EXPECT_EQ(At(40, 20).r, 0);
}

TEST_F(UiWorldCanvas, HitThroughTheMainCamera) {
    // Screen points: origin bottom-left, so pixel row 32 is y 32.
    EXPECT_EQ(HitCount({40, 32}), 1);
    EXPECT_EQ(HitCount({20, 32}), 0);
    EXPECT_EQ(HitCount({40, 45}), 0);
    // A screen canvas over it is hit first.
    Canvas* screen = MakeCanvas(0, {64, 64});
    ImageBox(screen->NodePtr(), "Overlay", {0, 0}, {64, 64});
    const auto hits = UiRaycaster::Instance().RaycastAll({40, 32});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Element->Name(), "Overlay");
    EXPECT_EQ(hits[1].Element->Name(), "Panel");
}
