// Budgets: BM_SdkIdleFrame under 50 us (one headless frame of a world holding only the SDK layer,
// ads loaded and nothing loading: what the layer adds to every frame; BM_EmptyFrame is the same
// world without it), BM_PL_DataGetInt under 1 us (a remote value read through PL_Data),
// BM_RecordAnalyticsEvent under 20 us (an event sent through the ready analytics service and
// written to analytics.jsonl).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/SingletonRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Settings.h"
#include "engine/time/DelayedCalls.h"
#include "engine/ui/UiComponents.h"
#include "sdk/FirebaseManager.h"
#include "sdk/MediationManager.h"
#include "sdk/PL_Data.h"
#include "sdk/SDKManager.h"
#include "sdk/SdkComponents.h"
#include "services/EventRecorder.h"
#include "services/LocalRemoteConfig.h"
#include "services/ServiceComponents.h"
#include "services/TestAdNetwork.h"
#include "services/TestConsentForm.h"
#include "sdk/UMPManager.h"

namespace {

namespace fs = std::filesystem;

// A world with the local services and, when asked, the SDK layer started and settled.
struct SdkWorld {
    explicit SdkWorld(bool withSdk) {
        folder = fs::temp_directory_path() / "playhouse-bench-sdk";
        fs::remove_all(folder);
        fs::create_directories(folder);
        SingletonRegistry::ResetAllForTests();
        engine::DataFolder::SetCurrent(folder);
        engine::Settings::Install(std::make_unique<engine::Settings>(folder));
        engine::Resources::SetContentRoot(PLAYHOUSE_CONTENT_DIR);
        engine::RegisterUiComponents();
        RegisterSdkComponents();
        RegisterServiceComponents();
        world = std::make_unique<engine::World>();
        calls = std::make_unique<engine::DelayedCalls>(*world);
        ads = std::make_unique<services::TestAdNetwork>(*world);
        consent = std::make_unique<services::TestConsentForm>(*world);
        remote = std::make_unique<services::LocalRemoteConfig>(*world);
        if (withSdk) {
            engine::Instantiate("Prefabs/SDK/PellimarSDK");
            ads->Initialize([] {
                PellimarSDK::UMPManager::Instance()->InitUMP(
                    [] { PellimarSDK::MediationManager::Instance()->InitializeMediation(); }, nullptr, nullptr);
            });
            for (int i = 0; i < 120; ++i) world->Tick();  // ads loaded, values copied, banner up
        }
    }
    ~SdkWorld() {
        remote.reset();
        consent.reset();
        ads.reset();
        calls.reset();
        world.reset();
        engine::Settings::Install(nullptr);
        SingletonRegistry::ResetAllForTests();
        fs::remove_all(folder);
    }
    fs::path folder;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::DelayedCalls> calls;
    std::unique_ptr<services::TestAdNetwork> ads;
    std::unique_ptr<services::TestConsentForm> consent;
    std::unique_ptr<services::LocalRemoteConfig> remote;
};

void BM_EmptyFrame(benchmark::State& state) {
    SdkWorld w(false);
    for (auto _ : state) w.world->Tick();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_SdkIdleFrame(benchmark::State& state) {
    SdkWorld w(true);
    if (!PellimarSDK::MediationManager::IfExists() || !PellimarSDK::MediationManager::IfExists()->IsRewardedReady())
        state.SkipWithError("the SDK layer did not settle");
    for (auto _ : state) w.world->Tick();
}
BENCHMARK(BM_SdkIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_PL_DataGetInt(benchmark::State& state) {
    SdkWorld w(false);
    engine::Settings::Instance().SetInt("ads_interval", 45);
    for (auto _ : state) benchmark::DoNotOptimize(PellimarSDK::PL_Data::GetIntData("ads_interval"));
}
BENCHMARK(BM_PL_DataGetInt)->Unit(benchmark::kNanosecond);

void BM_RecordAnalyticsEvent(benchmark::State& state) {
    SdkWorld w(false);
    w.world->CreateNode("Firebase")->AddComponent<PellimarSDK::FirebaseManager>();
    for (int i = 0; i < 5 && !PellimarSDK::FirebaseManager::IsReady(); ++i) w.world->Tick();
    if (!PellimarSDK::FirebaseManager::IsReady()) state.SkipWithError("the analytics service is not ready");
    int n = 0;
    for (auto _ : state) {
        PellimarSDK::SDKManager::AddTrackingEvent("Castle_Choose_1");
        if (++n % 4096 == 0) {
            state.PauseTiming();
            services::EventRecorder::Analytics().Clear();  // memory stays flat over long runs
            state.ResumeTiming();
        }
    }
    services::EventRecorder::Analytics().Clear();
}
BENCHMARK(BM_RecordAnalyticsEvent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
