// The screen base's transitions and click guard, the in-game loading screen's timing and
// the navigator's small services, on a screen made on the title's canvas.
#include "GameFixture.h"

#include "core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/store/Settings.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "room/GamesManager.h"
#include "screens/Loading.h"

namespace {

// Each test begins with the title scene running and builds its own screens under that scene's
// canvas. Tests that need the in-game navigator take the title down themselves and start again.
class SceneTest : public GameFixture {
protected:
    void SetUp() override {
        Start("Title");
        Frames(1);
    }
    // A 720 x 1280 screen with a background and a content group under the title's canvas.
    Scene* MakeScreen() {
        // The canvas belongs to the title scene that SetUp started, so this helper cannot be used
        // after a test has torn that scene down and started another.
        engine::Node* canvas = engine::World::Get().FindNode("Canvas");
        engine::Node* node = canvas->CreateChild("TestScreen");
        node->AddComponent<engine::RectTransform>()->Stretch();
        engine::Node* bg = node->CreateChild("BG");
        bg->AddComponent<engine::RectTransform>()->Stretch();
        auto* image = bg->AddComponent<engine::Image>();
        engine::Node* content = node->CreateChild("Content");
        content->AddComponent<engine::RectTransform>()->Stretch();
        auto* group = content->AddComponent<engine::AlphaGroup>();
        auto* scene = node->AddComponent<Scene>();
        // The background and content references are set before the first frame runs, so no frame
        // update sees the screen without them. The frame that follows lets the new nodes settle
        // before a test shows or hides the screen.
        Wire(*scene, image, group);
        Frames(1);
        return scene;
    }
    static void Wire(Scene& scene, engine::Image* bg, engine::AlphaGroup* content) {
        struct Access : Scene {
            static void Set(Scene& s, engine::Image* b, engine::AlphaGroup* c) {
                static_cast<Access&>(s)._backGround = b;
                static_cast<Access&>(s)._sceneContent = c;
            }
        };
        Access::Set(scene, bg, content);
    }
};

TEST_F(SceneTest, ShowIsIgnoredWhileAFadeInRunsAndTheFadeRunsOnRealTime) {
    Scene* scene = MakeScreen();
    scene->FadeIn();
    EXPECT_FALSE(scene->IsAllowClick());
    EXPECT_STREQ(scene->StateName(), "showing");
    // With the time scale at 0 game time stands still, so the progress measured below can only
    // come from real time.
    engine::World::Get().Clock().TimeScale = 0;
    Seconds(0.4);
    scene->NormalShow();  // ignored: the fade is half way
    // The two bounds rule out two different faults. An alpha of 1 would mean that NormalShow cut
    // the fade short, and an alpha near 0 would mean that the fade had stopped with game time.
    EXPECT_GT(scene->Content()->Alpha(), 0.3f);
    EXPECT_LT(scene->Content()->Alpha(), 0.95f);
    // That makes 0.85 s in all, enough for the fade to end, which is also when clicks are allowed
    // again.
    Seconds(0.45);
    engine::World::Get().Clock().TimeScale = 1;
    EXPECT_TRUE(scene->IsAllowClick());
    EXPECT_FLOAT_EQ(scene->Content()->Alpha(), 1.0f);
    EXPECT_STREQ(scene->StateName(), "shown");
}

TEST_F(SceneTest, SlideFromTheRightLeavesToTheLeft) {
    Scene* scene = MakeScreen();
    scene->SlideShow(Scene::SLIDE_DIRECTION::RIGHT_TO_LEFT);
    const float width = scene->GetComponent<engine::RectTransform>()->Size().x;
    // The slide begins one full screen width to the right of its resting place at x = 0.
    EXPECT_NEAR(scene->GetNode().LocalPosition().x, width, 0.5f);
    Seconds(0.65);
    EXPECT_NEAR(scene->GetNode().LocalPosition().x, 0, 0.01f);
    // SlideHide is given no direction. The screen keeps the one from SlideShow, so it goes on
    // leftwards instead of returning to the side it came from.
    scene->SlideHide(nullptr);
    Seconds(0.3);
    // At 0.3 s the hide is past its middle but not over, so the node still exists and its position
    // can be read.
    EXPECT_LT(scene->GetNode().LocalPosition().x, -width / 2);
    EXPECT_STREQ(scene->StateName(), "hiding");
}

TEST_F(SceneTest, HideCallsBackOnceBeforeTheScreenGoesAndNullCallbacksAreSkipped) {
    // Lambdas without captures convert to plain function pointers, which lets one table hold all
    // five ways to hide and run them through the same checks.
    struct Case { const char* name; void (*hide)(Scene&, Scene::Callback); };
    const Case cases[] = {
        {"normal", [](Scene& s, Scene::Callback cb) { s.NormalHide(std::move(cb)); }},
        {"fade", [](Scene& s, Scene::Callback cb) { s.FadeOut(std::move(cb)); }},
        {"scale", [](Scene& s, Scene::Callback cb) { s.ScaleOut(std::move(cb)); }},
        {"rotate", [](Scene& s, Scene::Callback cb) { s.RotateHide(std::move(cb)); }},
        {"slide", [](Scene& s, Scene::Callback cb) { s.SlideHide(std::move(cb)); }},
    };
    for (const Case& c : cases) {
        Scene* scene = MakeScreen();
        scene->NormalShow();
        // The reference turns false once the screen is destroyed, so it can be tested after the
        // raw pointer has stopped being valid.
        engine::Ref<Scene> ref(scene);
        int calls = 0;
        bool aliveAtCallback = false;
        // The first callback adds 1 and the second would add 10, so the total tells which of them
        // ran: 1 is the first alone, 10 the second alone and 11 both.
        c.hide(*scene, [&] {
            ++calls;
            aliveAtCallback = static_cast<bool>(ref) && !ref->IsDestroyPending();
        });
        c.hide(*scene, [&] { calls += 10; });  // a second hide changes nothing
        // The wait covers the slowest of the five hides, so one length serves every row.
        Seconds(1.2);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_TRUE(aliveAtCallback) << c.name;
        EXPECT_FALSE(ref) << c.name << ": destroyed";
        // No expectation follows for this screen: the case passes if the fade runs to its end
        // without calling the empty callback. The wait also lets it finish before the next row
        // makes another node named TestScreen.
        Scene* other = MakeScreen();
        other->FadeOut(nullptr);  // a null callback is skipped
        Seconds(0.9);
    }
}

TEST_F(SceneTest, AScreenDisabledMidHideStillFinishesItsHide) {
    Scene* scene = MakeScreen();
    scene->NormalShow();
    engine::Ref<Scene> ref(scene);
    int calls = 0;
    scene->FadeOut([&] { ++calls; });
    Seconds(0.2);
    // The fade is only 0.2 s old here. Two frames are too short to complete it, so the callback
    // and the destruction seen below must come from the deactivation.
    scene->GetNode().SetActive(false);
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, LoadingFollowUpRunsHalfASecondOfRealTimeAfterItShowsEvenWhenPaused) {
    // SetUp has already started the title, so that run is ended before another is started. The
    // navigator has to exist before ShowLoading can be called.
    GameFixture::TearDown();
    Start("", 0);
    Seconds(1.5);
    ASSERT_TRUE(Ui());
    engine::World::Get().Clock().TimeScale = 0;
    int runs = 0;
    double at = 0;
    // The start is read from the real-time clock because game time is stopped, and the delay is
    // later measured on the same clock.
    const double shown = engine::World::Get().Clock().RealTime;
    Ui()->ShowLoading([&] {
        ++runs;
        at = engine::World::Get().Clock().RealTime - shown;
    });
    EXPECT_TRUE(GamesManager::IfExists()->IsLoading);
    // The checks at 0.45 s and 0.55 s bracket the half second, and the time recorded inside the
    // callback then pins it to within 0.02 s.
    Seconds(0.45);
    EXPECT_EQ(runs, 0);
    Seconds(0.1);
    EXPECT_EQ(runs, 1);
    EXPECT_NEAR(at, 0.5, 0.02);
    // By now 1.15 s have passed since the screen was shown. Its follow-up must still have run only
    // once, although the screen stayed up after calling it.
    Seconds(0.6);
    EXPECT_FALSE(Ui()->IsLoadingShown()) << "gone when its bar is full";
    EXPECT_FALSE(GamesManager::IfExists()->IsLoading);
    EXPECT_EQ(runs, 1);
    engine::World::Get().Clock().TimeScale = 1;
}

TEST_F(SceneTest, LoadingTextCycles) {
    // The samples just after multiples of 0.4 s avoid the exact moment of a change, where rounding
    // could give either text. After three dots comes a text with none, at 1.21 s, and then one dot
    // again.
    const std::pair<double, const char*> cases[] = {{0, "Loading."}, {0.41, "Loading.."}, {0.81, "Loading..."},
                                                    {1.21, "Loading"}, {1.61, "Loading."}, {2.01, "Loading.."},
                                                    {9, "Loading.."}};
    for (auto [t, text] : cases) EXPECT_STREQ(Loading::TextAt(t), text) << t;
}

TEST_F(SceneTest, RemoteSplashDelayIsClampedAndAZeroSizedWindowLeavesTheCameraAlone) {
    // The setting counts tenths of a second, so 15 gives 1.5 s. Negative values end at 0, and
    // 100000, which would be 10000 s, is cut to the maximum.
    const std::pair<int, float> cases[] = {{0, 0}, {15, 1.5f}, {-20, 0}, {100000, UIManager::SPLASH_MAX_SECONDS}};
    for (auto [tenths, seconds] : cases) {
        engine::Settings::Instance().SetInt(UIManager::INTER_DELAY_TIME, tenths);
        EXPECT_FLOAT_EQ(UIManager::SplashSeconds(), seconds) << tenths;
    }
    GameFixture::TearDown();
    Start("", 0);
    Seconds(1.3);
    engine::Camera* camera = engine::Camera::Main();
    const float size = camera->OrthographicSize;
    // A window without height has no usable aspect ratio, and a camera size worked out from it
    // could become infinite or not a number. SetSizeCamera must therefore leave the old size in
    // place.
    engine::Screen::SetSize(0, 0);
    Ui()->SetSizeCamera();
    // The real window size is restored before the checks, but SetSizeCamera is not called again,
    // so they still see what the call with a zero size left behind.
    engine::Screen::SetSize(90, 160);
    EXPECT_FLOAT_EQ(camera->OrthographicSize, size);
    EXPECT_TRUE(std::isfinite(camera->GetNode().Position().y));
    // A splash of 0 runs the interstitial at once.
    engine::Settings::Instance().SetInt(UIManager::INTER_DELAY_TIME, 0);
    bool ran = false;
    // No frame runs between this call and the check, so the callback has to be run inside the call
    // itself.
    Ui()->DelayShowSplash([&] { ran = true; });
    EXPECT_TRUE(ran);
}

}  // namespace
