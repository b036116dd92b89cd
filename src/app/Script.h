#pragma once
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

// Parses a driver script: one command a line, `#` starts a comment.
std::variant<std::vector<Command>, ParseError> ParseScript(const std::string& text);

}  // namespace app
