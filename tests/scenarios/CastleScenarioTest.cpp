// Every castle's driver scenario in content/scenarios: the game plays castle N's script
// headless, then starts again on the same data folder and only loads the castle; the values
// the castle's expectation file names must be found in both dumps (see content/README.md).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

constexpr int CASTLES = 9;
// Floats in a dump (positions, angles) are compared this closely.
constexpr double NUMBER_TOLERANCE = 0.01;
// Frames the restart run gives the castle to load and settle (its parenting pass runs 0.1 s
// after the load), unless its expectations say "restartFrames".
constexpr int RESTART_FRAMES = 30;

fs::path ScenarioDir() { return fs::path(PLAYHOUSE_CONTENT_DIR) / "scenarios"; }

std::string Stem(int castle) { return "castle0" + std::to_string(castle); }

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Equal as JSON, numbers that are not both integers within NUMBER_TOLERANCE.
bool Matches(const json& expected, const json& actual) {
    if (expected.is_number() && actual.is_number()) {
        if (expected.is_number_integer() && actual.is_number_integer())
            return expected.get<long long>() == actual.get<long long>();
        return std::fabs(expected.get<double>() - actual.get<double>()) <= NUMBER_TOLERANCE;
    }
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (!Matches(expected[i], actual[i])) return false;
        return true;
    }
    if (expected.is_object() && actual.is_object()) {
        if (expected.size() != actual.size()) return false;
        for (const auto& [key, value] : expected.items())
            if (!actual.contains(key) || !Matches(value, actual[key])) return false;
        return true;
    }
    return expected == actual;
}

// The checks of one member ("kept", "played", "restarted") against one dump.
void CheckValues(const json& expectations, const char* member, const json& dump, const std::string& run) {
    if (!expectations.contains(member)) return;
    for (const auto& [pointer, expected] : expectations[member].items()) {
        SCOPED_TRACE(run + " run, " + member + " " + pointer);
        const json::json_pointer at(pointer);
        if (!dump.contains(at)) {
            ADD_FAILURE() << "the dump has no " << pointer;
            continue;
        }
        EXPECT_TRUE(Matches(expected, dump.at(at))) << "expected " << expected.dump() << "\n   found "
                                                      << dump.at(at).dump();
    }
}

class CastleScenarioTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // The process id keeps runs of the suite from other build trees out of each other's way.
        dir = fs::temp_directory_path() / ("playhouse-scenario-" + Stem(GetParam()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays `commands` plus a dump into `dumpName` and a quit, in castle N; returns the exit code.
    int Play(const std::string& commands, const std::string& dumpName) {
        const fs::path script = dir / (dumpName + ".script");
        std::ofstream(script) << commands << "\ndump " << (dir / dumpName).string() << "\nquit\n";
        // Run in the run folder, so a screenshot a developer adds to a script lands there.
        const std::string cmd = "cd " + dir.string() + " && " + PLAYHOUSE_BINARY +
                                " --headless --log-level warn --clock \"2026-05-01 10:00\" --seed 1 --castle " +
                                std::to_string(GetParam()) + " --data-dir " + (dir / "data").string() + " --script " +
                                script.string() + " 2>" + (dir / "stderr.txt").string();
        const int status = std::system(cmd.c_str());
        errors = ReadText(dir / "stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    json Read(const std::string& name) {
        std::ifstream in(dir / name);
        return json::parse(in);
    }

    fs::path dir;
    std::string errors;
};

TEST_P(CastleScenarioTest, PlayedPropsAreFoundAsLeftAfterARestart) {
    const int castle = GetParam();
    const fs::path script = ScenarioDir() / (Stem(castle) + ".script");
    if (!fs::exists(script)) GTEST_SKIP() << "no scenario for castle " << castle << " yet";
    const json expectations = json::parse(ReadText(ScenarioDir() / (Stem(castle) + ".expect.json")));
    // The test banner would cover the bottom of the room: by default the ad network has none.
    const json ads = expectations.value("testAds", json{{"units", {{"test/banner", {{"result", "no_fill"}}}}}});
    std::ofstream(dir / "data" / "test_ads.json") << ads.dump();

    ASSERT_EQ(Play(ReadText(script), "played.json"), 0) << errors;
    const json played = Read("played.json");
    ASSERT_EQ(played["room"]["index"], castle) << "the script left castle " << castle;
    CheckValues(expectations, "kept", played, "first");
    CheckValues(expectations, "played", played, "first");

    const int frames = expectations.value("restartFrames", RESTART_FRAMES);
    ASSERT_EQ(Play("frames " + std::to_string(frames), "restarted.json"), 0) << errors;
    const json restarted = Read("restarted.json");
    ASSERT_EQ(restarted["room"]["index"], castle);
    CheckValues(expectations, "kept", restarted, "restart");
    CheckValues(expectations, "restarted", restarted, "restart");
}

INSTANTIATE_TEST_SUITE_P(Castle, CastleScenarioTest, ::testing::Range(0, CASTLES));

// A misnamed or half-written scenario would be skipped without a word: every file in the
// folder is a castle's script or expectations, each script has its expectations and the
// other way round, and the expectations are well formed.
TEST(CastleScenarioFiles, EveryFileBelongsToACastleAndIsWellFormed) {
    const std::regex name(R"(castle0([0-8])\.(script|expect\.json))");
    const std::set<std::string> members = {"kept", "played", "restarted", "testAds", "restartFrames"};
    std::set<std::string> scripts, expectations;
    for (const auto& entry : fs::directory_iterator(ScenarioDir())) {
        const std::string file = entry.path().filename().string();
        std::smatch m;
        ASSERT_TRUE(std::regex_match(file, m, name)) << file << " is no castle scenario file";
        (m[2] == "script" ? scripts : expectations).insert(m[1]);
        if (m[2] == "script") {
            std::istringstream lines(ReadText(entry.path()));
            for (std::string line; std::getline(lines, line);) {
                std::istringstream words(line);
                std::string verb;
                words >> verb;
                EXPECT_TRUE(verb != "quit" && verb != "dump") << file << ": the test adds the dump and quit itself";
            }
            continue;
        }
        json e;
        ASSERT_NO_THROW(e = json::parse(ReadText(entry.path()))) << file;
        ASSERT_TRUE(e.is_object()) << file;
        EXPECT_TRUE(e.contains("kept")) << file << ": nothing is checked after the restart";
        for (const auto& [key, value] : e.items()) {
            EXPECT_TRUE(members.count(key)) << file << ": unknown member " << key;
            if (key == "testAds") continue;
            if (key == "restartFrames") {
                EXPECT_TRUE(value.is_number_integer() && value.get<int>() > 0) << file << ": " << key;
                continue;
            }
            EXPECT_TRUE(value.is_object() && !value.empty()) << file << ": " << key;
            for (const auto& [pointer, expected] : value.items())
                EXPECT_NO_THROW(json::json_pointer{pointer}) << file << ": " << pointer;
        }
    }
    EXPECT_EQ(scripts, expectations);
}

}  // namespace
