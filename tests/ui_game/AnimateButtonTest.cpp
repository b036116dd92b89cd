/*
 * Checks a button's press animation by invoking its registered methods by name and stepping
 * frames. A frame is 1/60 s, so frame counts stand for points on the squash, the return and the
 * 0.5 s lock set in the fixture. The tween runner is built on the world and released before it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../game_core/GameCoreFixture.h"
#include "engine/content/Registry.h"
#include "engine/tween/Tweens.h"
#include "ui/AnimateButton.h"
#include "ui/WidgetComponents.h"

namespace {

class AnimateButtonTest : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        RegisterWidgetComponents();
        tweens = std::make_unique<engine::tween::Tweens>(World());
        node = World().CreateNode("BtnPlay");
        button = node->AddComponent<AnimateButton>();
        button->SetSpamDuration(0.5f);
    }
    void BeforeWorldGoes() override { tweens.reset(); }
    float Scale() const { return node->LocalScale().x; }
    // Presses through the registered method, as a button's press event does.
    void Press() { ASSERT_TRUE(engine::Registry::Invoke(*button, "ScaleIn")); }

    std::unique_ptr<engine::tween::Tweens> tweens;
    engine::Node* node = nullptr;
    AnimateButton* button = nullptr;
};

TEST_F(AnimateButtonTest, PressSquashesAndReturnsEvenWhileTheGameIsPaused) {
    // With scaled time stopped, the scale can change only if the animation runs on real time.
    World().Clock().TimeScale = 0;
    Press();
    Frames(3);  // 0.05 s
    EXPECT_NEAR(Scale(), 0.8f, 1e-3);
    Frames(9);  // 0.15 s more
    EXPECT_NEAR(Scale(), 1.0f, 1e-3);
    EXPECT_EQ(node->LocalScale().z, Scale()) << "uniform";
}

TEST_F(AnimateButtonTest, PressesDuringTheLockDoNothing) {
    Press();
    EXPECT_FALSE(button->IsEnabledForPress());
    // 12 frames are 0.2 s: the animation has ended, but the lock still has 0.3 s to run.
    Frames(12);
    ASSERT_NEAR(Scale(), 1.0f, 1e-3);
    Press();  // 0.2 s after the first: locked
    Frames(2);
    EXPECT_NEAR(Scale(), 1.0f, 1e-3);
    // 12 + 2 + 20 = 34 frames, about 0.57 s since the first press.
    Frames(20);  // past 0.5 s
    EXPECT_TRUE(button->IsEnabledForPress());
    ASSERT_TRUE(engine::Registry::Invoke(*button, "ScaleOut"));
    Frames(3);
    EXPECT_NEAR(Scale(), 1.2f, 1e-3);
}

TEST_F(AnimateButtonTest, DisablingStopsTheAnimationAndRestoresTheScale) {
    Press();
    Frames(2);
    node->SetActive(false);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(button->IsEnabledForPress());
    node->SetActive(true);
    EXPECT_TRUE(button->IsEnabledForPress()) << "a fresh show accepts presses at once";
    // These frames would show a tween that had survived the disabling and moved the scale again.
    Frames(5);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

}  // namespace
