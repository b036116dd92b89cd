/*
 * Turns driver script text into a list of commands, or into the first error with its line number.
 * ParseScript cuts comments, splits each line into words and picks a branch by the first word. The
 * branches share one index into the words, which ReadTarget and the frame-count helper advance
 * past what they consume. Whatever is left over at the end of a line is an error, so each branch
 * has to consume its arguments exactly.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace app {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    // Extraction skips runs of whitespace, so indentation and blank lines yield no empty words.
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A finite number of at most `limit` in size ("nan", "inf" and overflowing text are refused).
bool ToFloat(const std::string& s, float& out, float limit) {
    // The whole word must be used up, so "3x" is refused; the limit is inclusive, so 1e6 itself
    // passes as a coordinate.
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out) && std::fabs(out) <= limit;
}

// Accepts a base-10 integer that fits an int: "12" and "-4" pass, while "1.5", "12px" and "+3"
// fail, as from_chars takes no plus sign.
bool ToInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Reads a target starting at words[i]; advances i past it.
std::optional<Target> ReadTarget(const std::vector<std::string>& w, size_t& i, std::string& error) {
    if (i >= w.size()) { error = "missing target"; return std::nullopt; }
    Target t;
    const std::string& kind = w[i++];
    if (kind == "world" || kind == "screen") {
        t.Kind = kind == "world" ? Target::By::World : Target::By::Screen;
        const float limit = ScriptLimits::MAX_COORDINATE;
        // The size test comes first so that neither read runs past the end: for "tap world 3", i
        // is 2 and there are 3 words, so 4 > 3 stops here.
        if (i + 2 > w.size() || !ToFloat(w[i], t.X, limit) || !ToFloat(w[i + 1], t.Y, limit)) {
            error = kind + " needs two finite numbers of at most 1e6";
            return std::nullopt;
        }
        i += 2;
    } else if (kind == "node") {
        if (i >= w.size()) { error = "node needs a name or path"; return std::nullopt; }
        t.Kind = Target::By::Node;
        // A path is a single word, so it cannot contain spaces, nor a '#', which would already
        // have been cut as a comment.
        t.Path = w[i++];
    } else if (kind == "item") {
        if (i >= w.size() || !ToInt(w[i], t.ItemId)) { error = "item needs an id"; return std::nullopt; }
        t.Kind = Target::By::Item;
        ++i;
    } else {
        error = "unknown target '" + kind + "' (world, screen, node or item)";
        return std::nullopt;
    }
    return t;
}

}  // namespace

// Gives the target in the script's own syntax for messages. The stream's default six digits can
// round a coordinate: 1234.567 reads as 1234.57.
std::string Target::Describe() const {
    std::ostringstream s;
    switch (Kind) {
        case By::World: s << "world " << X << " " << Y; break;
        case By::Screen: s << "screen " << X << " " << Y; break;
        case By::Node: s << "node " << Path; break;
        case By::Item: s << "item " << ItemId; break;
    }
    return s.str();
}

// The first bad line ends the parse and drops the commands read before it, so a faulty script
// never runs in part. Empty text gives an empty list, not an error.
std::variant<std::vector<Command>, ParseError> ParseScript(const std::string& text) {
    std::vector<Command> commands;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so that errors point at the real
        // line of the script.
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto w = Words(line);
        if (w.empty()) continue;
        Command c;
        c.Line = lineNo;
        c.Text = line;
        std::string error;
        // Word 0 is the command. From here on i is the first unread word: "drag item 7 screen 100
        // 200 20" moves it from 1 to 3, 6 and then 7.
        size_t i = 1;
        const std::string& op = w[0];
        auto target = [&](Target& into) {
            auto t = ReadTarget(w, i, error);
            if (t) into = *t;
            return t.has_value();
        };
        // Must run after the targets are read, since it takes the next word as the count. Zero is
        // refused because the runner moves the pointer only by stepping frames.
        auto optionalFrames = [&](int fallback) {
            c.Frames = fallback;
            if (i < w.size()) {
                if (!ToInt(w[i], c.Frames) || c.Frames < 1) { error = "frame count must be a positive integer"; return false; }
                ++i;
            }
            return true;
        };
        bool ok = true;
        if (op == "wait") {
            float s = 0;
            c.Op = Command::Verb::Wait;
            // The size test guards the read of w[i++]. Passing the largest float as the limit
            // leaves just the finite and non-negative checks.
            ok = i < w.size() && ToFloat(w[i++], s, std::numeric_limits<float>::max()) && s >= 0;
            if (!ok) error = "wait needs seconds, a finite number of at least 0";
            c.Seconds = s;
        } else if (op == "frames") {
            c.Op = Command::Verb::Frames;
            // Unlike the optional count of a move or drag, 0 is allowed here and runs no frame.
            ok = i < w.size() && ToInt(w[i++], c.Frames) && c.Frames >= 0;
            if (!ok) error = "frames needs a count";
        } else if (op == "tap") {
            c.Op = Command::Verb::Tap;
            ok = target(c.From);
        } else if (op == "press") {
            c.Op = Command::Verb::Press;
            ok = target(c.From);
        } else if (op == "move") {
            c.Op = Command::Verb::Move;
            ok = target(c.To) && optionalFrames(10);
        } else if (op == "release") {
            c.Op = Command::Verb::Release;
        } else if (op == "drag") {
            c.Op = Command::Verb::Drag;
            ok = target(c.From) && target(c.To) && optionalFrames(10);
        } else if (op == "key") {
            c.Op = Command::Verb::KeyBack;
            ok = i < w.size() && w[i++] == "back";
            if (!ok) error = "only 'key back' is known";
        } else if (op == "background") {
            c.Op = Command::Verb::Background;
        } else if (op == "foreground") {
            c.Op = Command::Verb::Foreground;
        } else if (op == "dump" || op == "screenshot") {
            c.Op = op == "dump" ? Command::Verb::Dump : Command::Verb::Screenshot;
            ok = i < w.size();
            if (ok) c.File = w[i++];
            else error = op + " needs a file";
        } else if (op == "quit") {
            c.Op = Command::Verb::Quit;
        } else {
            ok = false;
            error = "unknown command '" + op + "'";
        }
        // Checked only while ok holds, so an earlier message is kept. "tap world 1 2 3" leaves i
        // at 4 and reports the extra "3".
        if (ok && i < w.size()) { ok = false; error = "unexpected '" + w[i] + "'"; }
        if (!ok) return ParseError{lineNo, error};
        commands.push_back(std::move(c));
    }
    return commands;
}

}  // namespace app
