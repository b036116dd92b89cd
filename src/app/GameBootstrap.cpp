#include "app/GameBootstrap.h"

#include <spdlog/spdlog.h>

#include "core/GameManagerData.h"
#include "core/SingletonRegistry.h"
#include "core/UserData.h"
#include "engine/content/TemplateSceneLoader.h"
#include "dolls/dressup/ToolManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/StateDump.h"
#include "engine/time/DelayedCalls.h"
#include "engine/scene/World.h"
#include "engine/store/Settings.h"
#include "engine/store/DataFolder.h"
#include "props/PropUnlock.h"
#include "room/GamesManager.h"
#include "sdk/MediationManager.h"
#include "sdk/SdkStateDump.h"
#include "engine/content/Instantiate.h"
#include "services/LocalRemoteConfig.h"
#include "screens/UIManager.h"
#include "services/TestAdNetwork.h"
#include "services/TestConsentForm.h"

namespace app {

namespace {

// The local stand-ins for the ad network and the consent form, alive while the game runs.
std::unique_ptr<services::TestAdNetwork> gAds;
std::unique_ptr<services::TestConsentForm> gConsent;
std::unique_ptr<services::LocalRemoteConfig> gRemoteConfig;

// The SDK layer's managers (remote config, events, mediation), kept across scenes.
constexpr const char* SDK_TEMPLATE = "Prefabs/SDK/PellimarSDK";

nlohmann::ordered_json ClockMember() {
    const auto& t = engine::World::Get().Clock();
    return {{"game", t.GameTime}, {"real", t.RealTime}, {"timeScale", t.TimeScale}, {"frame", t.FrameCount}};
}

nlohmann::ordered_json CameraMember() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return nullptr;
    const engine::Vec3 p = camera->GetNode().Position();
    return {{"x", p.x}, {"y", p.y}, {"size", camera->OrthographicSize}};
}

}  // namespace

bool GameBootstrap::Start(const AppOptions& options) {
    // Managers quit by an earlier app in this process are made afresh for this one.
    SingletonRegistry::StartNewApp();
    RegisterAllComponents();
    UserData::SeedStartValues();
    engine::World& world = engine::World::Get();
    gAds = std::make_unique<services::TestAdNetwork>(world);
    gConsent = std::make_unique<services::TestConsentForm>(
        world, services::TestConsentForm::ReadOutcome(engine::DataFolder::Current()));
    gRemoteConfig = std::make_unique<services::LocalRemoteConfig>(world, options.RemoteConfigFile);
    engine::TemplateSceneLoader::Install(world);
    ToolManager::SetOutputFolder(options.ToolDir);
    if (!engine::Instantiate(SDK_TEMPLATE)) spdlog::error("the SDK layer '{}' could not be made; no ads or events", SDK_TEMPLATE);
    PellimarSDK::SdkStateDump::Register();
    // Locked props ask the ad layer straight for a rewarded ad.
    PropUnlock::ShowRewarded.Set([](PropUnlock::Done done) {
        if (auto* mediation = PellimarSDK::MediationManager::Instance()) mediation->ShowRewarded(std::move(done));
    });
    std::string scene = options.Scene;
    if (scene.empty()) scene = options.Castle ? GAMEPLAY_SCENE : TITLE_SCENE;
    if (!world.LoadScene(scene)) {
        spdlog::error("cannot open the scene '{}'", scene);
        return false;
    }
    // The app-level manager lives for the whole run; a scene may bring its own.
    if (!GameManagerData::Instance()) {
        spdlog::error("the app-level manager could not be created");
        return false;
    }
    if (options.Castle) {
        // Started straight in a room there is no start-up loading to wait for.
        GameManagerData::Instance()->IsLoadDone = true;
        GamesManager* games = GamesManager::Instance();
        if (!games) {
            spdlog::error("the scene '{}' has no games manager to open castle {}", scene, *options.Castle);
            return false;
        }
        if (UIManager* ui = UIManager::IfExists()) {
            // The scene's navigator opens the castle behind its loading screen at its start.
            ui->OpenCastleAtStart(*options.Castle);
            return true;
        }
        games->LoadDataRoom(*options.Castle);
        // The loading screen's follow-up ends the loading state; started straight in a
        // castle there is none yet, so end it as that follow-up would, 0.5 s of real time on.
        engine::Invoke(games, 0.5f, [] {
            if (GamesManager* g = GamesManager::Instance()) g->IsLoading = false;
        }, true);
    }
    return true;
}

void GameBootstrap::Stop() {
    PropUnlock::ShowRewarded.Clear();
    gRemoteConfig.reset();
    gConsent.reset();
    gAds.reset();
}

nlohmann::ordered_json GameBootstrap::CollectDump() {
    auto registered = engine::StateDump::Collect();
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    auto take = [&](const char* member, nlohmann::ordered_json fallback) {
        if (registered.contains(member)) {
            out[member] = std::move(registered[member]);
            registered.erase(member);
        } else {
            out[member] = std::move(fallback);
        }
    };
    out["clock"] = ClockMember();
    take("screens", nlohmann::ordered_json::array());
    take("popups", nlohmann::ordered_json::array());
    take("toasts", nlohmann::ordered_json::array());
    out["camera"] = CameraMember();
    take("room", nullptr);
    out["prefs"] = engine::Settings::Instance().Dump();
    take("analytics", nlohmann::ordered_json::array());
    take("attribution", nlohmann::ordered_json::array());
    take("audio", nullptr);
    for (auto& [key, value] : registered.items()) out[key] = value;
    out["nodes"] = engine::StateDump::NodeTree();
    return out;
}

}  // namespace app
