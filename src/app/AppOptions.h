#pragma once
#include <optional>
#include <string>

namespace app {

// What the command line asks of a run.
struct AppOptions {
    std::string DataDir;             // empty: the XDG default
    bool Headless = false;
    int Width = 720, Height = 1280;  // the canvas
    std::string ScriptFile;
    std::string Clock;               // "YYYY-MM-DD HH:MM", empty: the system clock
    std::optional<unsigned> Seed;
    std::string LogLevel = "info";
    std::optional<int> Castle;       // start straight in this castle's room
    std::string Scene;               // start in this scene instead of the title
    std::string ToolDir;             // where the item tool saves (empty: it cannot save)
    std::string RemoteConfigFile;    // the remote values; empty: remote_config.json in the data folder

    static constexpr int EXIT_BAD_ARGUMENTS = 2;
    // Parses argv; on error or --help fills `exitCode` and returns nothing.
    static std::optional<AppOptions> Parse(int argc, char** argv, int& exitCode);
};

}  // namespace app
