#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// Where a pointer command acts.
struct Target {
    enum class By { World, Screen, Node, Item };
    By Kind = By::Screen;
    float X = 0, Y = 0;  // World, Screen
    std::string Path;    // Node
    int ItemId = -1;     // Item
    std::string Describe() const;
};

struct Command {
    enum class Verb { Wait, Frames, Tap, Press, Move, Release, Drag, KeyBack, Background, Foreground, Dump, Screenshot, Quit };
    Verb Op = Verb::Frames;
    int Line = 0;
    std::string Text;  // the line as written, for messages
    double Seconds = 0;
    int Frames = 0;
    Target From, To;
    std::string File;
};

struct ParseError {
    int Line;
    std::string Message;
};

// Limits of a script, so that no input can make the driver abort: a larger script file is
// refused unread, numbers must be finite ("nan" and "inf" are refused), and coordinates stay
// within MAX_COORDINATE (far beyond any canvas or room, well inside what pixels can hold).
struct ScriptLimits {
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1u << 20;
    static constexpr float MAX_COORDINATE = 1e6f;
};

// Parses a driver script: one command a line, `#` starts a comment.
std::variant<std::vector<Command>, ParseError> ParseScript(const std::string& text);

}  // namespace app
