/*
 * Checks the script language apart from the game, in two steps. ParseScript turns text into a list
 * of commands, or into an error that carries the line number; ScriptRunner then plays such a list
 * against a DriverHost. FakeHost stands in for the game here: it writes each call into a log and
 * moves its own clock on with every frame, so the tests can compare the exact order and number of
 * calls.
 */
#include <gtest/gtest.h>

#include "app/Script.h"
#include "app/ScriptRunner.h"

using namespace app;

namespace {

TEST(ScriptParse, ReadsEveryCommandAndTarget) {
    const auto result = ParseScript(
        "# a comment\n"
        "wait 0.5\n"
        "frames 3   # trailing comment\n"
        "tap node Canvas/Play\n"
        "press world 1.5 -2\n"
        "move screen 10 20 4\n"
        "release\n"
        "drag item 7 world 0 0\n"
        "key back\n"
        "background\nforeground\n"
        "dump out.json\nscreenshot shot.png\nquit\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<Command>>(result));
    const auto& c = std::get<std::vector<Command>>(result);
    // Fourteen lines give thirteen commands, because the comment line yields none.
    ASSERT_EQ(c.size(), 13u);
    EXPECT_EQ(c[0].Op, Command::Verb::Wait);
    EXPECT_DOUBLE_EQ(c[0].Seconds, 0.5);
    EXPECT_EQ(c[1].Frames, 3);
    EXPECT_EQ(c[2].From.Kind, Target::By::Node);
    EXPECT_EQ(c[2].From.Path, "Canvas/Play");
    EXPECT_FLOAT_EQ(c[3].From.Y, -2);
    EXPECT_EQ(c[4].Frames, 4);
    EXPECT_EQ(c[6].From.ItemId, 7);
    EXPECT_EQ(c[6].To.Kind, Target::By::World);
    EXPECT_EQ(c[6].Frames, 10);  // default
    EXPECT_EQ(c[6].Line, 8);
    EXPECT_EQ(c[10].File, "out.json");
}

TEST(ScriptParse, RejectsMalformedLinesWithTheirNumber) {
    struct Case { const char* text; int line; };
    const Case cases[] = {
        {"jump 3", 1}, {"wait", 1}, {"frames x", 1}, {"\n\ntap world 1", 3}, {"tap moon 1 2", 1},
        {"key home", 1}, {"dump", 1}, {"drag world 0 0 world 1 1 0", 1}, {"quit now", 1}, {"item 3", 1},
        // Numbers that are not finite, or too far for a pointer.
        {"tap world nan nan", 1}, {"wait inf", 1}, {"wait nan", 1}, {"wait -1", 1}, {"move world 0 -inf", 1},
        {"tap screen 1e7 0", 1}, {"tap world 1e39 0", 1}, {"drag world 0 0 screen 0 infinity", 1},
    };
    for (const auto& k : cases) {
        const auto result = ParseScript(k.text);
        ASSERT_TRUE(std::holds_alternative<ParseError>(result)) << k.text;
        EXPECT_EQ(std::get<ParseError>(result).Line, k.line) << k.text;
    }
}

struct FakeHost : DriverHost {
    std::vector<std::string> Log;
    double Time = 0;
    bool QuitFlag = false;
    // The clock moves only here, so a wait can end only by running frames.
    void RunFrame() override { Time += 1.0 / 60; Log.push_back("frame"); }
    double RealTime() const override { return Time; }
    // Coordinates pass through unchanged, whatever kind of target it is; only the node path
    // `missing` fails.
    std::optional<engine::Vec2> ScreenPoint(const Target& t, std::string& error) override {
        if (t.Kind == Target::By::Node && t.Path == "missing") { error = "no active node 'missing'"; return std::nullopt; }
        return engine::Vec2{t.X, t.Y};
    }
    // Logs just the whole part of x, so tests should use whole numbers and tell points apart by x.
    void PointerDown(engine::Vec2 p) override { Log.push_back("down " + std::to_string(int(p.x))); }
    void PointerMove(engine::Vec2 p) override { Log.push_back("move " + std::to_string(int(p.x))); }
    void PointerUp(engine::Vec2 p) override { Log.push_back("up " + std::to_string(int(p.x))); }
    void KeyBack() override { Log.push_back("back"); }
    void SetBackground(bool b) override { Log.push_back(b ? "bg" : "fg"); }
    bool Dump(const std::string&, std::string&) override { return true; }
    bool Screenshot(const std::string&, std::string&) override { return true; }
    void Quit() override { QuitFlag = true; Log.push_back("quit"); }
    bool QuitRequested() const override { return QuitFlag; }
};

// For valid scripts only: std::get throws if the text gave a ParseError.
std::vector<Command> Parse(const char* text) { return std::get<std::vector<Command>>(ParseScript(text)); }

TEST(ScriptRunner, DragPressesMovesInStepsAndReleases) {
    FakeHost host;
    ScriptRunner runner(host);
    EXPECT_EQ(runner.Run(Parse("drag screen 0 0 screen 40 0 4")), 0);
    // Four steps over 40 pixels are 10 each. Every pointer event gets a frame of its own, and the
    // release happens at the end point.
    const std::vector<std::string> expected = {"down 0", "frame", "move 10", "frame", "move 20", "frame",
                                               "move 30", "frame", "move 40", "frame", "up 40", "frame"};
    EXPECT_EQ(host.Log, expected);
}

TEST(ScriptRunner, WaitRunsFramesForRealSecondsAndQuitStops) {
    FakeHost host;
    ScriptRunner runner(host);
    EXPECT_EQ(runner.Run(Parse("wait 0.5\nquit\nframes 100")), 0);
    // Half a second at 60 frames a second is 30 frames; any from the `frames 100` after the quit
    // would raise the count.
    EXPECT_EQ(std::count(host.Log.begin(), host.Log.end(), "frame"), 30);
    EXPECT_EQ(host.Log.back(), "quit");
}

TEST(ScriptRunner, UnknownNodeStopsWithExitThreeAndNamesTheLine) {
    FakeHost host;
    ScriptRunner runner(host);
    EXPECT_EQ(runner.Run(Parse("frames 1\ntap node missing\nframes 5")), ScriptRunner::EXIT_COMMAND_FAILED);
    EXPECT_NE(runner.Error().find("line 2"), std::string::npos);
    EXPECT_NE(runner.Error().find("missing"), std::string::npos);
    EXPECT_EQ(std::count(host.Log.begin(), host.Log.end(), "frame"), 1);
}

}  // namespace
