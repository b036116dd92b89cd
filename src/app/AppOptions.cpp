/*
 * Turns the command line into an AppOptions, or into an exit code when the process should end at
 * once. CLI11 parses and does the simple checks, size and clock are then matched against patterns,
 * and options whose absence matters are copied last. exitCode is set on every path.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <regex>

namespace app {

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, int& exitCode) {
    AppOptions o;
    CLI::App cli{"Playhouse Castles"};
    cli.add_option("--data-dir", o.DataDir, "Folder for settings, rooms, pictures and logs");
    cli.add_flag("--headless", o.Headless, "No window: fixed 1/60 s frames, software drawing, no sound device");
    std::string size;
    cli.add_option("--size", size, "Canvas size WxH (default 720x1280)");
    cli.add_option("--script", o.ScriptFile, "Play an automation script and exit")->check(CLI::ExistingFile);
    cli.add_option("--clock", o.Clock, "Fixed local clock \"YYYY-MM-DD HH:MM\"");
    unsigned seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Random seed");
    cli.add_option("--log-level", o.LogLevel, "trace, debug, info, warn, error, off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));
    int castle = 0;
    auto* castleOpt = cli.add_option("--castle", castle, "Start in castle N's room")->check(CLI::Range(0, 99));
    cli.add_option("--scene", o.Scene, "Start in this scene template");
    cli.add_option("--tool-dir", o.ToolDir, "Folder the item tool saves catalogue files into");
    cli.add_option("--remote-config", o.RemoteConfigFile,
                   "Remote values file (default: remote_config.json in the data folder)")
        ->check(CLI::ExistingFile);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        // CLI11 prints the message and returns 0 for --help, which is a normal end; its various
        // error codes become one.
        exitCode = code == 0 ? 0 : EXIT_BAD_ARGUMENTS;
        return std::nullopt;
    }
    if (!size.empty()) {
        // Five digits at most keep stoi within an int. 720x1280 gives Width 720 and Height 1280,
        // while 9x100 is refused.
        static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
        std::smatch m;
        if (!std::regex_match(size, m, pattern)) {
            std::fprintf(stderr, "--size: expected WxH, e.g. 720x1280, got '%s'\n", size.c_str());
            exitCode = EXIT_BAD_ARGUMENTS;
            return std::nullopt;
        }
        o.Width = std::stoi(m[1]);
        o.Height = std::stoi(m[2]);
    }
    if (!o.Clock.empty()) {
        // Checks the shape only: 2026-13-45 99:99 passes here, and App::Start hands the text to
        // LocalClock::Fix.
        static const std::regex pattern(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2})");
        if (!std::regex_match(o.Clock, pattern)) {
            std::fprintf(stderr, "--clock: expected \"YYYY-MM-DD HH:MM\", got '%s'\n", o.Clock.c_str());
            exitCode = EXIT_BAD_ARGUMENTS;
            return std::nullopt;
        }
    }
    // Tests whether the option was given, not its value, so --seed 0 and --castle 0 stay distinct
    // from leaving them out.
    if (*seedOpt) o.Seed = seed;
    if (*castleOpt) o.Castle = castle;
    exitCode = 0;
    return o;
}

}  // namespace app
