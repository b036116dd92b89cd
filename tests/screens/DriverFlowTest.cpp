// The real program through the script driver, as a new player goes: the title, the map,
// castle 0, back to the map (reading the screens and popups from the dump), another castle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "support/TempFolder.h"

namespace {

using json = nlohmann::ordered_json;

// Plays the game as a separate process and judges it only by what it leaves on disk. The test
// writes a script and an ad configuration into a temporary folder, runs the binary over that
// folder until it exits, then parses the JSON dumps the script asked for. Each dump is a snapshot
// at one moment of the script, so the waits before it decide which screens it can show.
TEST(DriverFlowTest, TitleToCastleZeroAndBackToTheMapThenAnotherCastle) {
    TempFolder temp;
    const auto dir = temp.Path();
    const auto p = [&](const char* name) { return (dir / name).string(); };
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before the game starts.
    std::ofstream(dir / "play.script")
        << "wait 10.6\n"
           "dump " << p("title.json") << "\n"
           "tap node Start\nwait 2.6\n"
           "dump " << p("map.json") << "\n"
           "tap node Castle0\nwait 2.2\n"
           "dump " << p("room.json") << "\n"
           "tap node Back\nwait 0.7\n"
           "dump " << p("back.json") << "\n"
           "wait 1\n"
           "key back\nwait 0.5\n"  // the daily reward offered on the way back is put off
           "dump " << p("again.json") << "\n"
           "tap node Castle1\nwait 2.2\n"
           "dump " << p("castle1.json") << "\n";
    // No interstitial covers the way back in this run, and no app-open ad the title.
    std::ofstream(dir / "test_ads.json") << R"({"units": {"test/app-open": {"result": "no_fill"},
        "test/interstitial/high": {"result": "no_fill"},
        "test/interstitial/medium": {"result": "no_fill"}, "test/interstitial/all": {"result": "no_fill"}}})";
    // The fixed clock makes the run repeatable: 10:00 is daytime, which the "ads_day" check below
    // depends on.
    const std::string cmd = std::string(PLAYHOUSE_BINARY) + " --headless --log-level warn --size 90x160 --clock \"2026-05-01 10:00\" --data-dir " +
                            dir.string() + " --script " + (dir / "play.script").string() + " 2>" + p("err.txt");
    const int status = std::system(cmd.c_str());
    std::ifstream err(dir / "err.txt");
    const std::string errors((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors;
    // A dump that was never written fails the test here, because parsing an empty stream throws.
    auto read = [&](const char* name) { return json::parse(std::ifstream(dir / name)); };
    auto names = [](const json& list) {
        std::vector<std::string> out;
        for (const auto& e : list) out.push_back(e["name"]);
        return out;
    };
    using V = std::vector<std::string>;
    const json title = read("title.json"), map = read("map.json"), room = read("room.json"), back = read("back.json"),
               again = read("again.json"), castle1 = read("castle1.json");
    EXPECT_EQ(names(title["screens"]), V{"StartGame"});
    EXPECT_TRUE(title["loading"]["isLoadDone"].get<bool>());
    EXPECT_EQ(names(map["screens"]), V{"SelectRoom"});
    EXPECT_EQ(map["map"]["castles"].size(), 9u);
    EXPECT_TRUE(map["map"]["castles"][6]["locked"].get<bool>());
    EXPECT_EQ(map["map"]["castles"][6]["animation"], "ads_day");
    EXPECT_EQ(names(room["screens"]), V{"GamePlay"});
    EXPECT_EQ(room["room"]["index"], 0);
    EXPECT_EQ(room["map"], nullptr);
    // Taken 0.7 s after Back, with the loading screen still listed beside the map. The extra
    // parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(names(back["screens"]), (V{"SelectRoom", "Loading"})) << "the gameplay screen went at 0.5 s";
    EXPECT_TRUE(back["loading"]["inGameLoading"].get<bool>());
    EXPECT_EQ(names(back["popups"]), V{"DailyRewardPopup"}) << "offered once a castle was entered";
    // By now 0.7 + 1 + 0.5 = 2.2 s have passed since Back, enough for the loading screen to go and
    // the popup to close.
    EXPECT_EQ(names(again["screens"]), V{"SelectRoom"});
    EXPECT_TRUE(again["popups"].empty());
    EXPECT_EQ(castle1["room"]["index"], 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "Room00.json")) << "castle 0 was saved on the way out";
}

}  // namespace
