/*
 * Parses the command line and runs the game; without options it returns the parser's exit code.
 */
#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    auto options = app::AppOptions::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    app::App game(*options);
    return game.Run();
}
