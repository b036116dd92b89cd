// Whole-program figures: cold start to the first frame, and the demo's peak memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fstream>

#include <filesystem>

#include "app/App.h"
#include "app/AppOptions.h"

// Times a complete launch of the game and measures the peak memory of the engine demo. The launch
// runs the built program as a child process that follows a two-line script, so each run starts
// with no state in memory. The demo runs inside this process instead, since the peak is read from
// this process's own usage.
extern char** environ;

namespace {

app::AppOptions DemoOptions(const std::filesystem::path& data) {
    app::AppOptions o;
    o.Headless = true;
    o.DataDir = data.string();
    o.LogLevel = "warn";
    o.Scene = "Demo";  // the engine demo, kept behind --scene Demo
    return o;
}

// A fresh process each time: start, build the title scene, draw its first frame, quit.
void BM_ColdStartHeadless(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "playhouse-bench-coldstart";
    std::filesystem::create_directories(dir);
    const std::string script = (dir / "first-frame.script").string();
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before a child reads it.
    std::ofstream(script) << "frames 1\nquit\n";
    const std::string data = (dir / "data").string();
    for (auto _ : state) {
        const char* argv[] = {PLAYHOUSE_BINARY, "--headless", "--log-level", "warn", "--data-dir", data.c_str(),
                              "--script", script.c_str(), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, PLAYHOUSE_BINARY, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("cannot start the game");
            break;
        }
        int status = 0;
        // Waits for the child to end, so the measured time includes its quitting as well as its
        // first frame.
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the game failed");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ColdStartHeadless)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DemoPeakMemory(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "playhouse-bench-memory";
    for (auto _ : state) {
        app::App game(DemoOptions(data));
        if (!game.Start()) state.SkipWithError("the demo did not start");
        for (int frame = 0; frame < 600; ++frame) game.RunFrame();  // ten seconds of play
        game.Quit();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, so 204800 is reported as 200. It is the highest value
    // since the process began, and child processes are not counted in it.
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_DemoPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
