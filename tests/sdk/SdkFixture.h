/*
 * Gives each SDK test its own singletons, settings and services around one World that moves only
 * when the test ticks it. SetUp clears the process-wide state first and then builds the world,
 * because the delayed calls, ad network and remote config are all constructed from it. A test
 * scripts the network with Answers, gets a manager from Mediation, runs time with Frames or
 * Seconds, and reads the outcome from CountEvents and AttributionNames.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SingletonRegistry.h"
#include "engine/content/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DelayedCalls.h"
#include "engine/ui/UiComponents.h"
#include "sdk/MediationManager.h"
#include "sdk/SdkComponents.h"
#include "services/EventRecorder.h"
#include "services/LocalRemoteConfig.h"
#include "services/ServiceComponents.h"
#include "services/TestAdNetwork.h"
#include "support/TempFolder.h"

// A headless world with delayed calls, fresh stored settings in a temp folder, the game's
// content (remote-config asset, test-ad panels), the local test-ad network and remote-config
// service, and clean SDK state.
class SdkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonRegistry::ResetAllForTests();
        engine::DataFolder::SetCurrent(_temp.Path());
        engine::Settings::Install(std::make_unique<engine::Settings>(_temp.Path()));
        engine::Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR);
        engine::Resources::ClearCache();
        engine::RegisterUiComponents();
        RegisterSdkComponents();
        RegisterServiceComponents();
        services::EventRecorder::Analytics().Clear();
        // AttributionNames returns the whole shared log, so entries from an earlier test must be
        // gone before this one starts.
        services::EventRecorder::Attribution().Clear();
        world = std::make_unique<engine::World>();
        calls = std::make_unique<engine::DelayedCalls>(*world);
        ads = std::make_unique<services::TestAdNetwork>(*world);
        remote = std::make_unique<services::LocalRemoteConfig>(*world);
    }
    void TearDown() override {
        // Reverse order of creation: the three services were built on *world, so the world goes
        // last.
        remote.reset();
        ads.reset();
        calls.reset();
        world.reset();
        engine::Settings::Install(nullptr);
        SingletonRegistry::ResetAllForTests();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick();
    }
    // Counts 60 frames to the second and rounds to the nearest: 0.02 s is 1.2 frames and runs 1,
    // 0.03 s is 1.8 and runs 2.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // A mediation manager with these waterfalls, initialised as after consent.
    PellimarSDK::MediationManager* Mediation(std::vector<std::string> inter, std::vector<std::string> reward) {
        auto* m = world->CreateNode("MediationManager")->AddComponent<PellimarSDK::MediationManager>();
        // Both ID lists and the network are set up before InitializeMediation runs.
        m->INTERSTITIAL_ANDROID_ID = std::move(inter);
        m->REWARDED_ANDROID_ID = std::move(reward);
        ads->Initialize(nullptr);
        m->InitializeMediation();
        return m;
    }
    // Malformed JSON throws from parse, so a typo in a script fails the test.
    void Answers(const std::string& json) {
        ads->SetConfig(services::TestAdConfig::FromJson(nlohmann::json::parse(json), "test"));
    }
    int CountEvents(const std::string& prefix) const {
        int n = 0;
        // rfind from position 0 can match only at the start, so this is a starts-with test; an
        // empty prefix counts every event.
        for (const auto& e : ads->Events()) n += e.rfind(prefix, 0) == 0;
        return n;
    }
    std::vector<std::string> AttributionNames() const {
        std::vector<std::string> out;
        for (const auto& e : services::EventRecorder::Attribution().Log().Entries()) out.push_back(e.Name);
        return out;
    }
    engine::Settings& Store() { return engine::Settings::Instance(); }

    // Declared first, so destroyed last: the folder outlives everything below it.
    TempFolder _temp;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::DelayedCalls> calls;
    std::unique_ptr<services::TestAdNetwork> ads;
    std::unique_ptr<services::LocalRemoteConfig> remote;
};
