// Budgets: BM_SettingsSave500 under 5 ms (500 settings, atomic write with fsync);
// BM_UserDataRead under 200 ns (one property read from the in-memory settings);
// BM_SettingsRead100000Keys under 200 ms (loading a settings file of 100 000 keys: reading
// is linear in the count, so a file swollen by stray keys cannot stall the start).
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "core/UserData.h"
#include "engine/store/Settings.h"

namespace {

std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "playhouse-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

// A realistic mix: flags and counts, a few floats, unlock lists and a date text.
void Fill500(engine::Settings& settings) {
    for (int i = 0; i < 400; ++i) {
        settings.SetInt("click_GiftRoomID" + std::to_string(i % 9) + "_" + std::to_string(i), i % 2);
    }
    for (int i = 0; i < 50; ++i) {
        settings.SetFloat("remote_value_" + std::to_string(i), 0.25F * static_cast<float>(i));
    }
    for (int i = 0; i < 50; ++i) {
        settings.SetString("Unlock_Catalog" + std::to_string(i), "{\"Data\":[1,4,9,16,25,36]}");
    }
}

void BM_SettingsSave500(benchmark::State& state) {
    const std::filesystem::path folder = MakeTempFolder();
    engine::Settings settings(folder);
    Fill500(settings);
    int round = 0;
    for (auto _ : state) {
        settings.SetInt("countFlour", ++round);
        if (!settings.Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.counters["keys"] = static_cast<double>(settings.Count());
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SettingsSave500)->Unit(benchmark::kMillisecond);

void BM_SettingsRead100000Keys(benchmark::State& state) {
    const std::filesystem::path folder = MakeTempFolder();
    {
        engine::Settings settings(folder);
        Fill500(settings);
        for (int i = 0; i < 100000 - 500; ++i) settings.SetInt("stray_key_" + std::to_string(i), i);
        if (!settings.Save()) state.SkipWithError("save failed");
    }
    size_t keys = 0;
    for (auto _ : state) {
        engine::Settings loaded(folder);
        keys = loaded.Count();
        benchmark::DoNotOptimize(keys);
    }
    state.counters["keys"] = static_cast<double>(keys);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SettingsRead100000Keys)->Unit(benchmark::kMillisecond);

void BM_UserDataRead(benchmark::State& state) {
    const std::filesystem::path folder = MakeTempFolder();
    engine::Settings::Install(std::make_unique<engine::Settings>(folder));
    Fill500(engine::Settings::Instance());
    UserData userData;
    UserData::SetIsMusic(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(UserData::IsMusic());
    }
    engine::Settings::Install(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_UserDataRead)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
