#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/App.h"
#include "core/GameManagerData.h"
#include "core/SingletonRegistry.h"
#include "core/UserData.h"
#include "engine/input/KeyInput.h"
#include "engine/scene/World.h"
#include "engine/store/Settings.h"
#include "screens/UIManager.h"
#include "sdk/AdStack.h"
#include "support/TempFolder.h"

// The whole game headless in this process: the app with its engine, content, test-ad
// network and a fresh data folder, driven frame by frame and tapped through the same
// pointer path as the script driver.
class GameFixture : public ::testing::Test {
protected:
    void TearDown() override {
        _app.reset();
        SingletonRegistry::ResetAllForTests();
    }

    // Starts the game; `prepare` may write files into the data folder first.
    void Start(const std::string& scene = "", std::optional<int> castle = std::nullopt,
               const std::string& clock = "2026-05-01 10:00") {
        // The app-open test ad would cover the start-up (it has tests of its own): none here,
        // unless the test scripted the test-ad network itself.
        if (!std::filesystem::exists(_temp.Path() / "test_ads.json"))
            std::ofstream(_temp.Path() / "test_ads.json") << R"({"units": {"test/app-open": {"result": "no_fill"}}})";
        app::AppOptions o;
        o.DataDir = _temp.Path().string();
        o.Headless = true;
        // A small canvas with the phone's shape: the same layout, a fraction of the drawing.
        o.Width = 90;
        o.Height = 160;
        o.LogLevel = "off";
        o.Clock = clock;
        o.Scene = scene;
        o.Castle = castle;
        _app = std::make_unique<app::App>(o);
        ASSERT_TRUE(_app->Start());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _app->RunFrame();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Taps the centre of a node (by name or path), as the driver's `tap node`.
    void Tap(const std::string& node) {
        app::Target t;
        t.Kind = app::Target::By::Node;
        t.Path = node;
        std::string error;
        auto p = _app->ScreenPoint(t, error);
        ASSERT_TRUE(p) << error;
        _app->PointerDown(*p);
        Frames(1);
        _app->PointerUp(*p);
        Frames(1);
    }
    // Closes the test ad network's full-screen ad when one is up (an interstitial at a
    // screen change).
    void CloseAd() {
        Frames(2);
        PellimarSDK::IMediationManager* ads = PellimarSDK::AdStack::Mediation();
        for (int i = 0; i < 120 && ads && ads->IsShowingAds(); ++i) {
            if (engine::World::Get().FindNode("TestAdClose")) {
                Tap("TestAdClose");
                break;
            }
            Frames(1);
        }
    }
    void Back() {
        _app->KeyBack();
        Frames(1);
    }
    // From a fresh start to castle selection: the start-up bar is ended as an app-open ad
    // ends it, start opens the game, its loading screen goes.
    void ToTheMap() {
        Start();
        Frames(1);
        if (GameManagerData* data = GameManagerData::IfExists()) data->ForceDoneLoad();
        Seconds(0.9);
        Tap("Start");
        Seconds(2.6);
    }
    UIManager* Ui() { return UIManager::IfExists(); }
    engine::Settings& Store() { return engine::Settings::Instance(); }
    std::filesystem::path Data() const { return _temp.Path(); }

    TempFolder _temp;
    std::unique_ptr<app::App> _app;
};
