// Budget: BM_ToastFrame under 0.2 ms: one frame of a world with a screen canvas while a
// toast is shown and animated to its end (a new one is shown whenever the last is gone),
// including the toast's creation from its template. Drawing is not included.
#include <memory>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "core/SingletonRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "ui/Toast.h"
#include "ui/ToastService.h"
#include "ui/WidgetComponents.h"

namespace {

void RegisterClasses() {
    engine::RegisterUiComponents();
    RegisterWidgetComponents();
}

void BM_ToastFrame(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    RegisterClasses();
    SingletonRegistry::ResetAllForTests();
    auto world = std::make_unique<engine::World>();
    auto tweens = std::make_unique<engine::tween::Tweens>(*world);
    engine::Node* canvas = world->CreateNode("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    engine::Node* overlay = canvas->CreateChild("Overlay");
    overlay->AddComponent<engine::RectTransform>()->Stretch();
    ToastService* service = ToastService::Instance();
    service->SetOverlay(overlay);
    world->Clock().TimeScale = 0;  // toasts run on real time

    int shown = 0;
    for (auto _ : state) {
        if (overlay->ChildCount() == 0 && service->ShowToast("No Ads Available!")) ++shown;
        world->Tick();
    }
    state.counters["toasts"] = shown;
    tweens.reset();
    world.reset();
    SingletonRegistry::ResetAllForTests();
}
BENCHMARK(BM_ToastFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
