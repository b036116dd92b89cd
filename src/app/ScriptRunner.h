#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/scene/Math.h"

namespace app {

// What the driver needs of a running game.
class DriverHost {
public:
    virtual ~DriverHost() = default;
    virtual void RunFrame() = 0;
    virtual double RealTime() const = 0;
    // Canvas pixel of a target, or an error text when it cannot be found.
    virtual std::optional<engine::Vec2> ScreenPoint(const Target& target, std::string& error) = 0;
    virtual void PointerDown(engine::Vec2 screen) = 0;
    virtual void PointerMove(engine::Vec2 screen) = 0;
    virtual void PointerUp(engine::Vec2 screen) = 0;
    virtual void KeyBack() = 0;
    virtual void SetBackground(bool background) = 0;
    virtual bool Dump(const std::string& file, std::string& error) = 0;
    virtual bool Screenshot(const std::string& file, std::string& error) = 0;
    virtual void Quit() = 0;
    virtual bool QuitRequested() const = 0;
};

// Plays a parsed script through the host, frame by frame.
class ScriptRunner {
public:
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_COMMAND_FAILED = 3;

    explicit ScriptRunner(DriverHost& host) : _host(host) {}
    // Returns the exit code; Error() names the line when a command could not run.
    int Run(const std::vector<Command>& commands);
    const std::string& Error() const { return _error; }

private:
    bool Execute(const Command& c);
    bool Resolve(const Command& c, const Target& t, engine::Vec2& out);
    void MoveTo(engine::Vec2 to, int frames);
    bool Fail(const Command& c, const std::string& why);

    DriverHost& _host;
    engine::Vec2 _pointer{360, 640};
    bool _pressed = false;
    std::string _error;
};

}  // namespace app
