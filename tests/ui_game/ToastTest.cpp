/*
 * Follows a toast from the service's ShowToast call to its removal: placed under the overlay, it
 * rises, grows, fades and is destroyed. Frames are 1/60 s, so a test steps to a moment and reads
 * scale, alpha and the live toasts. The service needs an overlay before it can show anything, and
 * after a toast it has shown it refuses others for 0.6 s. The tween runner drives the movement and
 * is released before the world.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../game_core/GameCoreFixture.h"
#include "engine/scene/StateDump.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "ui/Toast.h"
#include "ui/ToastService.h"
#include "ui/WidgetComponents.h"

namespace {

// The shipped toast template on a screen canvas with an overlay, tweens on.
class ToastTest : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        engine::RegisterUiComponents();
        RegisterWidgetComponents();
        tweens = std::make_unique<engine::tween::Tweens>(World());
        engine::Node* canvas = World().CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        overlay = canvas->CreateChild("Overlay");
        overlay->AddComponent<engine::RectTransform>()->Stretch();
        // A sibling that is there before the toast, so index 0 proves the toast was put first and
        // not appended.
        overlay->CreateChild("Loading")->AddComponent<engine::RectTransform>();
        service = ToastService::Instance();
        service->SetOverlay(overlay);
    }
    void BeforeWorldGoes() override { tweens.reset(); }

    // Searches the world anew on each call, so destroyed toasts drop out. A pointer taken from the
    // result is good only while its toast lives.
    std::vector<Toast*> Live() { return World().FindObjectsOfType<Toast>(); }

    std::unique_ptr<engine::tween::Tweens> tweens;
    engine::Node* overlay = nullptr;
    ToastService* service = nullptr;
};

TEST_F(ToastTest, ShownBehindItsSiblingsRisesGrowsFadesAndGoesAtTwoSeconds) {
    ASSERT_TRUE(service->ShowToast("Max Flour"));
    auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    Toast* toast = live[0];
    engine::Node& node = toast->GetNode();
    EXPECT_EQ(node.Parent(), overlay);
    EXPECT_EQ(node.SiblingIndex(), 0u) << "behind the loading screen";
    EXPECT_EQ(node.GetComponentInChildren<engine::Text>()->GetText(), "Max Flour");
    auto* group = node.GetComponent<engine::AlphaGroup>();

    Frames(15);  // 0.25 s: fully grown
    EXPECT_NEAR(node.LocalScale().x, 1.3f, 0.01f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    Frames(45);  // 1.0 s: about to fade
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    Frames(15);  // 1.25 s: fading, shrinking
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    EXPECT_LT(node.LocalScale().x, 1.3f);
    EXPECT_GT(node.LocalPosition().y, 200.0f);
    Frames(15);  // 1.5 s: faded out
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // Alpha is already 0 here, yet the message is still listed: the dump follows the toast's
    // lifetime, not its visibility.
    EXPECT_EQ(engine::StateDump::Collect()["toasts"], (nlohmann::ordered_json{"Max Flour"}));
    // 121 frames in all, one more than the 120 that make 2 s, so the check does not hang on
    // rounding of the frame times.
    Frames(31);  // past 2 s
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(engine::StateDump::Collect()["toasts"], nlohmann::ordered_json::array());
}

TEST_F(ToastTest, TwoToastsPointThreeSecondsApartAtTimeScaleZeroShowOnlyTheFirst) {
    World().Clock().TimeScale = 0;
    ASSERT_TRUE(service->ShowToast("No Ads Available!"));
    Frames(18);  // 0.3 s of real time
    EXPECT_FALSE(service->ShowToast("Max Candy")) << "dropped, not queued";
    // 18 + 19 = 37 frames since the first toast, about 0.62 s.
    Frames(19);  // past 0.6 s
    auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->Message(), "No Ads Available!");
    EXPECT_GT(live[0]->GetNode().LocalPosition().y, 0.0f) << "it animates with the game paused";
    EXPECT_TRUE(service->ShowToast("Max Ice Cream")) << "allowed again after 0.6 s";
    // The first toast has lived about 0.62 s of its 2 s, so it is still there beside the new one.
    EXPECT_EQ(Live().size(), 2u);
    // 120 frames cover the whole 2 s of the second toast; the first ends earlier.
    Frames(120);
    EXPECT_TRUE(Live().empty()) << "both gone on real time";
}

TEST_F(ToastTest, ShortToastFadesAtOnceSnapsBackAndGoesAfterItsTime) {
    service->ShowToast("x");
    Toast* toast = Live()[0];
    // Called on the toast itself, this gives it a new text and a lifetime of 1 s in place of the 2
    // s seen through the service.
    toast->ShowToast("Please put your doll on the salon chair", 300, 1);
    engine::Node& node = toast->GetNode();
    auto* group = node.GetComponent<engine::AlphaGroup>();
    Frames(6);  // 0.1 s
    EXPECT_LT(group->Alpha(), 1.0f) << "fading from the start";
    Frames(10);  // just past 0.25 s
    EXPECT_NEAR(node.LocalScale().x, 1.0f, 1e-3);
    // 6 + 10 + 45 = 61 frames, just over 1 s.
    Frames(45);  // past 1 s
    EXPECT_TRUE(Live().empty());
}

TEST_F(ToastTest, WithoutAnOverlayOrTemplateTheToastIsDroppedAndDoesNotBlock) {
    service->SetToastTemplate("Prefabs/UI/NoSuchToast");
    // A template that cannot be found gives false and no toast.
    EXPECT_FALSE(service->ShowToast("Max Flour"));
    service->SetToastTemplate(ToastService::DEFAULT_TEMPLATE);
    EXPECT_TRUE(service->ShowToast("Max Flour")) << "a failed toast does not start the 0.6 s window";
}

}  // namespace
