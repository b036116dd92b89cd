#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/ScriptRunner.h"

namespace engine {
class Engine;
class SettingsAutoSave;
}

namespace app {

// The running game: logging, the data folder and settings, the engine, the game's
// content, and either the window loop or a driver script.
class App : public DriverHost {
public:
    explicit App(const AppOptions& options);
    ~App() override;

    // Runs to the end; returns the process exit code.
    int Run();
    // Everything up to the first frame (Run does this first); false when the game cannot start.
    bool Start();

    // DriverHost
    void RunFrame() override;
    double RealTime() const override;
    std::optional<engine::Vec2> ScreenPoint(const Target& target, std::string& error) override;
    void PointerDown(engine::Vec2 screen) override;
    void PointerMove(engine::Vec2 screen) override;
    void PointerUp(engine::Vec2 screen) override;
    void KeyBack() override;
    void SetBackground(bool background) override;
    bool Dump(const std::string& file, std::string& error) override;
    bool Screenshot(const std::string& file, std::string& error) override;
    void Quit() override;
    bool QuitRequested() const override { return _quit; }

    bool Started() const { return _started; }

private:
    int RunWindow();
    int RunScript();
    void Shutdown();
    void RunTimedFrame(double realDelta);

    AppOptions _options;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::SettingsAutoSave> _settingsAutoSave;  // lives within _engine's world
    bool _started = false;
    bool _quit = false;
    bool _background = false;
    bool _shutDown = false;
    std::chrono::steady_clock::time_point _lastPacedFrame{};
};

}  // namespace app
