/*
 * Brings the game up, drives its frames and takes it down again. Start works in a fixed order:
 * data folder, logging, clock, clean-up, settings, engine, then the game's content. Run goes on
 * with a loop paced by measured time, or with a script that steers this same object through fixed
 * frames. Signals and quit requests just set a process-wide flag, which the frame code turns into
 * Quit. Quit announces the end and saves while the engine still exists; Shutdown then destroys the
 * parts in order. Both act once, so the destructor may follow Run.
 */
#include "app/App.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "app/GameBootstrap.h"
#include "core/GameRandom.h"
#include "engine/Engine.h"
#include "engine/input/KeyInput.h"
#include "engine/input/PlatformEvents.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/AppEvents.h"
#include "engine/scene/AutomationHooks.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/World.h"
#include "engine/store/DataFolder.h"
#include "engine/store/BackgroundWriter.h"
#include "engine/store/Files.h"
#include "engine/store/Settings.h"
#include "engine/store/SettingsAutoSave.h"
#include "engine/time/LocalClock.h"

namespace app {

namespace {

// Set by SIGTERM or SIGINT in a headless run (in a window SDL turns them into a quit event).
volatile std::sig_atomic_t gTerminateRequested = 0;
// Storing to a volatile sig_atomic_t is about all a signal handler may portably do, so logging,
// saving and the Quit event wait until a frame sees the flag.
extern "C" void RequestTerminate(int) { gTerminateRequested = 1; }

void SetUpLogging(const AppOptions& options, const std::filesystem::path& dataFolder) {
    std::vector<spdlog::sink_ptr> sinks;
    sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    try {
        // Throws when the file cannot be opened, and the run then logs to stderr alone. The final
        // true truncates, so the file holds just the latest run.
        sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>((dataFolder / "playhouse.log").string(), true));
    } catch (const spdlog::spdlog_ex& e) {
        std::fprintf(stderr, "log file unavailable: %s\n", e.what());
    }
    auto logger = std::make_shared<spdlog::logger>("playhouse", sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::from_str(options.LogLevel));
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
}

// Canvas pixel of a world point through the main camera.
std::optional<engine::Vec2> WorldToScreen(engine::Vec3 world, std::string& error) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        error = "no main camera to map a world point";
        return std::nullopt;
    }
    const engine::Vec3 s = camera->WorldToScreenPoint(world);
    return engine::Vec2{s.x, s.y};
}

// Leftover temporary files of saves cut short (room files of every castle, the settings,
// painted pictures), in the data folder and the folders in it.
void RemoveStaleTemps(const std::filesystem::path& folder) {
    int removed = engine::Files::RemoveStaleTempsIn(folder);
    std::error_code ec;
    // One level deep. The error_code forms make an unreadable folder end the walk instead of
    // throwing, and linked folders are skipped so the clean-up does not follow a link out of the
    // data folder.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec)) removed += engine::Files::RemoveStaleTempsIn(it->path());
    if (removed > 0) spdlog::info("removed {} leftover temporary files", removed);
}

}  // namespace

App::App(const AppOptions& options) : _options(options) {}

App::~App() { Shutdown(); }

bool App::Start() {
    // The flag belongs to the process, not to this object: without the reset, a second App would
    // inherit the first one's quit and stop at its first frame.
    gTerminateRequested = 0;
    const auto folder = engine::DataFolder::Resolve(_options.DataDir);
    if (!folder) {
        // Printed directly because the logger is set up later, its file being inside the folder
        // that failed.
        std::fprintf(stderr, "cannot use the data folder '%s'\n", _options.DataDir.c_str());
        return false;
    }
    engine::DataFolder::SetCurrent(*folder);
    SetUpLogging(_options, *folder);
    spdlog::info("Playhouse Castles starting; data folder {}", folder->string());
    if (!_options.Clock.empty() && !engine::LocalClock::Fix(_options.Clock)) {
        spdlog::error("--clock '{}' is not a valid date and time", _options.Clock);
        return false;
    }
    // Comes before the settings are installed, so no settings save of this run can have a
    // temporary file open yet.
    RemoveStaleTemps(*folder);
    engine::Settings::Install(std::make_unique<engine::Settings>(*folder));

    engine::EngineOptions eo;
    eo.Headless = _options.Headless;
    eo.Width = _options.Width;
    eo.Height = _options.Height;
    // Without --seed both the engine and GameRandom start from 1.
    eo.Seed = _options.Seed.value_or(1);
    _engine = std::make_unique<engine::Engine>(eo);
    GameRandom::Seed(eo.Seed);
    if (!_engine->GetRenderer().IsValid()) {
        spdlog::error("no renderer could be created");
        return false;
    }
    _settingsAutoSave = std::make_unique<engine::SettingsAutoSave>(_engine->GetWorld());
    engine::AppEvents::OpenUrl().Connect([](const std::string& url) { engine::PlatformEvents::OpenUrl(url); });
    // A static initialiser runs once per process, so a later App adds no second handler. The
    // handler touches the global flag and no App, so it may outlive this one.
    static const bool quitConnected = [] {
        engine::AppEvents::QuitRequest().Connect([] { gTerminateRequested = 1; });
        return true;
    }();
    (void)quitConnected;
    if (_engine->GetRenderer().IsHeadless()) {
        std::signal(SIGTERM, RequestTerminate);
        std::signal(SIGINT, RequestTerminate);
    }
    // On failure _started stays false, and Shutdown then leaves out Quit with its event and its
    // save.
    if (!GameBootstrap::Start(_options)) return false;
    _started = true;
    return true;
}

int App::Run() {
    // Every failed start gives this one code, a missing renderer included. Whatever was built by
    // then is left to the destructor.
    if (!Start()) return AppOptions::EXIT_BAD_ARGUMENTS;
    const int code = _options.ScriptFile.empty() ? RunWindow() : RunScript();
    Shutdown();
    return code;
}

int App::RunWindow() {
    using clock = std::chrono::steady_clock;
    engine::Renderer& renderer = _engine->GetRenderer();
    auto last = clock::now();
    while (!_quit) {
        if (!renderer.IsHeadless() &&
            !engine::PlatformEvents::Pump([&](engine::Vec2 p) { return renderer.WindowToCanvas(p); })) {
            Quit();
            break;
        }
        // Headless frames have a fixed length and no sleep, so game time runs as fast as the
        // machine allows. RunFrame checks the terminate flag itself.
        if (renderer.IsHeadless()) {
            RunFrame();
            continue;
        }
        // Paced to the target frame rate with vertical sync off.
        const auto frame = std::chrono::duration<double>(1.0 / std::max(1, _engine->GetWorld().Clock().TargetFrameRate));
        const auto now = clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        // The time since the last frame began, its sleep included, is capped: after a stall of 2 s
        // the game moves on by 0.1 s instead of one huge step.
        RunTimedFrame(std::min(elapsed, 0.1));
        if (gTerminateRequested) Quit();
        const auto spent = clock::now() - now;
        // At a target of 60 a frame has about 16.7 ms: one that took 5 ms sleeps the other 11.7
        // ms, and one that took 20 ms goes straight on.
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
    return 0;
}

int App::RunScript() {
    std::string why;
    const auto text = engine::Files::ReadFile(_options.ScriptFile, ScriptLimits::MAX_FILE_BYTES, &why);
    if (!text) {
        // Said on stderr as well: the message must show whatever the log level.
        spdlog::error("cannot read the script {}: {}", _options.ScriptFile, why);
        std::fprintf(stderr, "cannot read the script %s: %s\n", _options.ScriptFile.c_str(), why.c_str());
        return AppOptions::EXIT_BAD_ARGUMENTS;
    }
    // The whole text is parsed before any command runs, so a mistake in the last line is reported
    // before the script has changed anything.
    auto parsed = ParseScript(*text);
    if (auto* err = std::get_if<ParseError>(&parsed)) {
        spdlog::error("{} line {}: {}", _options.ScriptFile, err->Line, err->Message);
        return AppOptions::EXIT_BAD_ARGUMENTS;
    }
    ScriptRunner runner(*this);
    const int code = runner.Run(std::get<std::vector<Command>>(parsed));
    // A failed script returns without quitting here; the Shutdown in Run does it, since _started
    // is set, so the settings are still saved.
    if (code != ScriptRunner::EXIT_OK) {
        std::fprintf(stderr, "%s\n", runner.Error().c_str());
        return code;
    }
    if (!_quit) Quit();
    return 0;
}

void App::RunTimedFrame(double realDelta) { _engine->Frame(static_cast<float>(realDelta)); }

// Needs a Start that returned true, as _engine is null before. Once a quit is seen the call
// returns without a frame, so callers must watch QuitRequested to end their loops.
void App::RunFrame() {
    engine::Renderer& renderer = _engine->GetRenderer();
    // A windowed script still lets the window breathe and be closed (closing it, or SIGTERM
    // through SDL, quits as a player would); pointer events come only from the script.
    if (!renderer.IsHeadless() && !engine::PlatformEvents::Pump(nullptr)) Quit();
    if (gTerminateRequested) Quit();
    if (_quit) return;
    _engine->Frame(engine::Time::FIXED_FRAME);
    // In a window the fixed frames are also paced, so `wait S` lasts S seconds on the clock.
    if (!renderer.IsHeadless()) {
        using clock = std::chrono::steady_clock;
        const auto due = _lastPacedFrame + std::chrono::duration_cast<clock::duration>(
                                               std::chrono::duration<double>(engine::Time::FIXED_FRAME));
        const auto now = clock::now();
        if (now < due) std::this_thread::sleep_until(due);
        // Keeping due when on time stops small oversleeps from adding up; keeping now when late
        // avoids a burst of catch-up frames. With the last frame at 100 ms, due is 116.7: arriving
        // at 110 stores 116.7, arriving at 130 stores 130.
        _lastPacedFrame = std::max(due, now);
    }
}

double App::RealTime() const { return _engine->GetWorld().Clock().RealTime; }

std::optional<engine::Vec2> App::ScreenPoint(const Target& target, std::string& error) {
    switch (target.Kind) {
        case Target::By::Screen:
            return engine::Vec2{target.X, target.Y};
        case Target::By::World:
            return WorldToScreen({target.X, target.Y, 0}, error);
        case Target::By::Node: {
            engine::Node* node = _engine->GetWorld().FindNode(target.Path);
            if (!node) {
                error = "no active node named '" + target.Path + "'";
                return std::nullopt;
            }
            // The hook is optional and may give no point for this node; the node's world position
            // through the main camera is the fallback.
            if (auto& centre = engine::AutomationHooks::NodeCentre())
                if (auto p = centre(*node)) return p;
            return WorldToScreen(node->Position(), error);
        }
        case Target::By::Item: {
            auto& items = engine::AutomationHooks::ItemPosition();
            // An unset hook counts as an item not found, so both end in the same error.
            std::optional<engine::Vec3> p = items ? items(target.ItemId) : std::nullopt;
            if (!p) {
                error = "the current room has no item " + std::to_string(target.ItemId);
                return std::nullopt;
            }
            return WorldToScreen(*p, error);
        }
    }
    return std::nullopt;
}

void App::PointerDown(engine::Vec2 s) { engine::PointerInput::Feed(engine::PointerInput::Action::Down, s); }
void App::PointerMove(engine::Vec2 s) { engine::PointerInput::Feed(engine::PointerInput::Action::Move, s); }
void App::PointerUp(engine::Vec2 s) { engine::PointerInput::Feed(engine::PointerInput::Action::Up, s); }
void App::KeyBack() { engine::KeyInput::Press(engine::KeyInput::Key::Back); }

void App::SetBackground(bool background) {
    // Listeners hear changes only: true, true, false emits Pause twice.
    if (background == _background) return;
    _background = background;
    engine::AppEvents::Pause().Emit(background);
}

bool App::Dump(const std::string& file, std::string& error) {
    const auto json = GameBootstrap::CollectDump();
    if (!engine::Files::AtomicWrite(file, json.dump(2) + "\n")) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

bool App::Screenshot(const std::string& file, std::string& error) {
    if (!_engine->GetRenderer().SaveScreenshot(file)) {
        error = "cannot write the screenshot " + file;
        return false;
    }
    return true;
}

void App::Quit() {
    // The flag is set before the event goes out, so a listener that calls Quit again returns at
    // once.
    if (_quit) return;
    _quit = true;
    spdlog::info("quitting");
    // Sent before the save, so that settings changed by listeners are still written.
    engine::AppEvents::Quit().Emit();
    engine::Settings::Instance().Save();
    // Whatever was saved on the way out (the open room) is on disk before the app goes.
    engine::BackgroundWriter::WaitForShared();
}

void App::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    if (_started && !_quit) Quit();
    // The content stops while the engine is alive, and the auto-save goes before the engine
    // because it was built on the engine's world. This also runs after a failed Start, when some
    // of these were never created.
    GameBootstrap::Stop();
    _settingsAutoSave.reset();
    _engine.reset();
    engine::BackgroundWriter::WaitForShared();  // it may still log
    spdlog::shutdown();
}

}  // namespace app
