/*
 * Runs the tween shortcuts for sprites, images, alpha groups, cameras and rect transforms, and
 * reads the values back from the components. Each shortcut starts a tween with the component as
 * its target, ticks move it on, and the expected values follow from the elapsed share of the
 * duration and the ease. The target also decides what Kill stops and which tweens end when a
 * component is destroyed.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::tween;

namespace {

class ComponentTweensTest : public TweenFixture {};

TEST_F(ComponentTweensTest, FadesColoursFillsAndCameraSize) {
    Node* n = world.CreateNode("Splash");
    auto* sprite = n->AddComponent<SpriteRenderer>();
    auto* image = n->AddComponent<Image>();
    auto* group = n->AddComponent<AlphaGroup>();
    auto* camera = n->AddComponent<Camera>();
    image->SetFillAmount(0);
    group->SetAlpha(1);
    camera->OrthographicSize = 9;
    DOFade(sprite, 0, 0.5f).SetEase(Ease::Linear);
    DOColor(image, Color{1, 0, 0, 1}, 0.5f).SetEase(Ease::Linear);
    DOFillAmount(image, 1, 0.5f).SetEase(Ease::OutSine);
    DOFade(group, 0, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    DOOrthoSize(camera, 10, 1).SetEase(Ease::Linear);
    // 15 frames are 0.25 s, half of the 0.5 s tweens but a quarter of the camera's one second: 9 +
    // 0.25 * 1 = 9.25. Out-sine at half way is sin(45 degrees), about 0.7071.
    Frames(15);
    EXPECT_NEAR(sprite->Alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(image->GetColor().g, 0.5f, 1e-3f);
    EXPECT_NEAR(image->FillAmount(), 0.707107f, 1e-3f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(camera->OrthographicSize, 9.25f, 1e-3f);
    Frames(45);
    EXPECT_EQ(sprite->Alpha(), 0);
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(image->FillAmount(), 1);
    EXPECT_EQ(camera->OrthographicSize, 10);
}

TEST_F(ComponentTweensTest, ComponentIsTheTargetForKillAndLifetime) {
    Node* n = world.CreateNode("Bar");
    auto* image = n->AddComponent<Image>();
    image->SetFillAmount(0);
    DOFillAmount(image, 1, 1).SetEase(Ease::Linear);
    DOScale(n, 2, 1);
    Frames(30);
    EXPECT_EQ(Kill(image), 1);  // the fill stops, the node's own tween goes on
    EXPECT_TRUE(IsTweening(n));
    const float fill = image->FillAmount();
    Frames(10);
    EXPECT_EQ(image->FillAmount(), fill);
    DOFade(image, 0, 1);
    // The fade on the image ends with it. The node's scale tween is only 50 of its 60 frames in by
    // the last check, so it is the one still active.
    world.DestroyImmediate(image);
    Frames(10);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(ComponentTweensTest, AnchoredPositionMovesTheElement) {
    Node* canvas = world.CreateNode("Canvas");
    canvas->AddComponent<RectTransform>()->SetSizeDelta({720, 1280});
    Node* panel = world.CreateNode("Panel", canvas);
    auto* rect = panel->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({0, 700});
    // The two tweens share a target but each drives one axis, so neither may overwrite the other.
    // Half way, y is 700 + (-245 - 700) / 2 = 227.5.
    DOAnchorPosY(rect, -245, 1).SetEase(Ease::Linear);
    DOAnchorPosX(rect, 100, 1).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(rect->AnchoredPosition().y, 227.5f, 1e-2f);
    EXPECT_NEAR(rect->AnchoredPosition().x, 50, 1e-2f);
    Frames(30);
    EXPECT_NEAR(rect->AnchoredPosition().y, -245, 1e-3f);
    // The one-second axis tweens have ended after 60 frames, so nothing competes with this one for
    // the position.
    DOAnchorPos(rect, {0, 0}, 0.5f);
    DOSizeDelta(rect, {300, 200}, 0.5f);
    Frames(30);
    EXPECT_NEAR(rect->AnchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(rect->SizeDelta().x, 300, 1e-3f);
}

}  // namespace
