// Runs the real game program headless with driver scripts and reads what it wrote.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <chrono>
#include <csignal>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Each test gets a folder of its own, and the game keeps its data in the `data` folder inside it.
// Play writes the script to a file there and PlayFile runs the real binary on it, so a test learns
// what happened from the exit code, from `errors` and from the JSON the script dumped. The data
// folder outlives a single run: a second Play in the same test is a restart on what the first one
// saved.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs of the suite from other build trees out of each other's way.
        dir = fs::temp_directory_path() /
              ("playhouse-driver-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
        // Process ids come round again, so a folder from an earlier run that never reached
        // TearDown could carry this name; its saved data must not count as this test's.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game with a script; returns the exit code and keeps stderr in `errors`.
    int Play(const std::string& script, const std::string& extraFlags = "") {
        const fs::path file = dir / "test.script";
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before the game opens it.
        std::ofstream(file) << script;
        return PlayFile(file, extraFlags);
    }
    // Blocks until the game has ended. The flags go into the shell line as they are, so a value
    // with a space needs its own quotes, as the `--clock` tests give it.
    int PlayFile(const fs::path& file, const std::string& extraFlags = "") {
        const std::string cmd = std::string(PLAYHOUSE_BINARY) + " --headless --log-level warn --data-dir " +
                                (dir / "data").string() + " --script " + file.string() + " " + extraFlags +
                                " 2>" + (dir / "stderr.txt").string();
        const int status = std::system(cmd.c_str());
        std::ifstream err(dir / "stderr.txt");
        // assign replaces the text of the run before, so after several runs in one test `errors`
        // speaks only of the last.
        errors.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
        // Exit codes lie between 0 and 255, so -1 cannot be mistaken for one: it means the command
        // did not end by exiting.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Parsing throws when the file is missing or is not JSON, which fails the test at once. The
    // ordered type keeps the keys as they stand in the file, and the demo test checks that order.
    json Read(const std::string& name) {
        std::ifstream in(dir / name);
        return json::parse(in);
    }
    std::string P(const std::string& name) const { return (dir / name).string(); }
    // The result points into `dump`, so the dump must outlive it; a temporary passed here would
    // leave it dangling. The first node with the path wins, and null means there is none.
    const json* FindNode(const json& dump, const std::string& path) {
        for (const auto& n : dump["nodes"])
            if (n["path"] == path) return &n;
        return nullptr;
    }

    fs::path dir;
    std::string errors;
};

TEST_F(DriverTest, DemoButtonAndDragShowInTheDump) {
    // The demo scene is kept behind --scene Demo; the game starts at the title.
    ASSERT_EQ(Play("frames 5\n"
                   "tap node Canvas/Sound\n"
                   "drag node Gift world 0.5 -1 12\n"
                   "tap node Canvas/Music\n"
                   "frames 2\n"
                   "dump " + P("state.json") + "\n",
                   "--scene Demo"),
              0)
        << errors;
    const json d = Read("state.json");
    const std::vector<std::string> members = {"clock", "screens", "popups", "toasts", "camera", "room", "prefs",
                                              "analytics", "attribution", "audio"};
    std::vector<std::string> keys;
    for (auto& [k, v] : d.items()) keys.push_back(k);
    // The comparison below reads as many keys as `members` has, so a shorter dump has to stop
    // here. The check is for at least that many plus `nodes`, which leaves room for further
    // sections between the known ones and the last.
    ASSERT_GE(keys.size(), members.size() + 1);
    EXPECT_TRUE(std::equal(members.begin(), members.end(), keys.begin()));
    EXPECT_EQ(keys.back(), "nodes");

    EXPECT_EQ(d["toasts"], json::array({"Pop!"}));
    EXPECT_EQ(d["audio"]["effects"][0], "POP");
    // The dump still names the clip although the music button stopped it; the name and the playing
    // flag are separate facts.
    EXPECT_EQ(d["audio"]["music"], "HOME_DRESS_UP");
    EXPECT_FALSE(d["audio"]["musicPlaying"].get<bool>());  // switched off by the music button
    EXPECT_EQ(d["prefs"]["isMusic"], 0);
    const json* gift = FindNode(d, "Demo/Gift");
    ASSERT_TRUE(gift);
    EXPECT_NEAR((*gift)["position"][0].get<double>(), 0.5, 0.01);
    EXPECT_NEAR((*gift)["position"][1].get<double>(), -1.0, 0.01);
    EXPECT_EQ(d["room"], nullptr);
    // The frames of the script, command by command: 5 waited, 2 for the tap on Sound (press and
    // release), 14 for the drag (press, 12 moves, release), 2 for the tap on Music and 2 waited,
    // 25 in all. A command that took one frame more or less would show here.
    EXPECT_EQ(d["clock"]["frame"].get<int>(), 5 + 2 + 14 + 2 + 2);
}

TEST_F(DriverTest, ScreenshotIsARealPngOfTheCanvas) {
    ASSERT_EQ(Play("frames 3\nscreenshot " + P("shot.png") + "\n", "--size 360x640"), 0) << errors;
    std::ifstream in(dir / "shot.png", std::ios::binary);
    // A PNG opens with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // so the width starts at byte 16 and the height at byte 20; 24 bytes hold all of it. The zeros
    // make a missing or short file fail the checks instead of comparing garbage.
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    const std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), head.begin()));
    // PNG stores numbers with the high byte first: 360 is the bytes 0, 0, 1, 104, and 1 * 256 +
    // 104 gives it back.
    auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    EXPECT_EQ(be32(16), 360);
    EXPECT_EQ(be32(20), 640);
}

TEST_F(DriverTest, CommandsThatCannotRunStopWithTheirLine) {
    // Code 3 is for a command that was understood but could not be carried out, code 2 for a
    // script that does not parse. In the first case the line number must be that of the tap, not
    // of the frames before it.
    struct Case { const char* script; int code; const char* message; };
    const Case cases[] = {
        {"frames 2\ntap node NoSuchButton\nframes 100\n", 3, "line 2"},
        {"tap item 0\n", 3, "item 0"},   // the demo has no room
        {"frames two\n", 2, "line 1"},
        {"launch rocket\n", 2, "unknown command"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Play(c.script), c.code) << c.script;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.script << errors;
    }
}

// The script does nothing but quit, so the code 2 comes from the flag and not from a command.
TEST_F(DriverTest, BadArgumentsExitTwo) {
    EXPECT_EQ(Play("quit\n", "--size 720by1280"), 2);
    EXPECT_EQ(Play("quit\n", "--clock tomorrow"), 2);
    EXPECT_EQ(Play("quit\n", "--castle 500"), 2);
}

TEST_F(DriverTest, ScriptThatCannotBeReadIsABadArgument) {
    // Kernel files: one that refuses to open for reading, one whose read fails.
    for (const char* file : {"/proc/sys/vm/compact_memory", "/proc/self/clear_refs"}) {
        // Not every kernel or container offers these files; where one is missing the case is
        // skipped, since it would only repeat the missing-script check below.
        if (!fs::exists(file)) continue;
        EXPECT_EQ(PlayFile(file), 2) << file;
        EXPECT_NE(errors.find("cannot read the script"), std::string::npos) << file << errors;
    }
    EXPECT_EQ(PlayFile(dir / "missing.script"), 2);
}

TEST_F(DriverTest, ScriptsThatAreNoFileOrTooLargeAndNumbersThatAreNotFiniteExitTwo) {
    const fs::path fifo = dir / "pipe.script";
    // Nobody opens the other end of the pipe, so the game has to look at the kind of file before
    // it opens it for reading.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // reading it would wait for ever
    EXPECT_EQ(PlayFile(fifo), 2);
    EXPECT_NE(errors.find("not a regular file"), std::string::npos) << errors;
    const fs::path huge = dir / "huge.script";
    // Two MiB of '#' is a single valid comment line, so nothing but the size can be the reason for
    // refusing it.
    std::ofstream(huge) << std::string(2 << 20, '#');
    EXPECT_EQ(PlayFile(huge), 2);
    EXPECT_NE(errors.find("larger than"), std::string::npos) << errors;
    EXPECT_EQ(PlayFile("/dev/zero"), 2);
    EXPECT_EQ(PlayFile(dir), 2);
    // These scripts are ordinary files again; it is the parser that turns down the numbers, with
    // the same exit code.
    EXPECT_EQ(Play("tap world nan nan\n"), 2);
    EXPECT_EQ(Play("wait inf\n"), 2);
}

TEST_F(DriverTest, LeftoverTemporariesOfEveryCastleAreRemovedAtStart) {
    const fs::path data = dir / "data";
    // One leftover is a folder with a folder inside, so removing it takes a recursive delete. It
    // also belongs to a castle this run is not told to open.
    fs::create_directories(data / "Room05.json.tmp-a1b2c3" / "inside");
    std::ofstream(data / "Room00.json.tmp-Qw3rty") << "{\"AllStoredData\": [";
    std::ofstream(data / "settings.json.tmp-000000") << "{";
    std::ofstream(data / "Room00.json") << "{\"AllStoredData\": []}";
    ASSERT_EQ(Play("frames 2\n"), 0) << errors;
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    // The real save shares the start of its name with a leftover and must survive the cleanup.
    EXPECT_TRUE(fs::exists(data / "Room00.json"));
}

// A mobile app is killed in the background without being told: what the player changed
// before must already be on disk.
TEST_F(DriverTest, AKillAfterGoingToTheBackgroundKeepsTheSettings) {
    // The dump comes after `background`, so once ready.json exists the move and the switch to the
    // background are done. The endless frames keep the game running until it is killed.
    const fs::path script = dir / "bg.script";
    std::ofstream(script) << "frames 120\ndrag item 26 world -1 -2 20\nframes 2\nbackground\ndump "
                          << P("ready.json") << "\nframes 100000000\n";
    // Play would wait for the game to end; here the test needs the process id while the game is
    // still running.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Only exec or _exit may follow in the child: returning from here would run the rest of
        // the test suite a second time. Code 127 stands for an exec that failed.
        const std::string data = (dir / "data").string(), file = script.string();
        ::execl(PLAYHOUSE_BINARY, PLAYHOUSE_BINARY, "--headless", "--log-level", "warn", "--data-dir", data.c_str(),
                "--script", file.c_str(), "--castle", "0", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    bool ready = false;
    // At most 600 rounds of 50 ms, about 30 seconds, and it stops as soon as the file is there.
    for (int i = 0; i < 600 && !ready; ++i) {
        ready = fs::exists(dir / "ready.json");
        if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // Checked only after the kill and the wait, so a failing test leaves no game running behind
    // it.
    ASSERT_TRUE(ready);
    std::ifstream in(dir / "data" / "settings.json");
    const json settings = json::parse(in);
    // A missing key reads as 0 and fails. The key counts castles from 1, while the flag and the
    // room index count from 0.
    EXPECT_EQ(settings.value("firebase_moveItem1", 0), 1) << "the first move of castle 0 was stored";
    ASSERT_EQ(Play("frames 120\ndrag item 27 world 1 -2 20\nframes 2\ndump " + P("after.json") + "\n",
                   "--castle 0"),
              0);
    const json after = Read("after.json");
    // Without this check a drag that missed its item would also produce no event, and the loop
    // below would pass for the wrong reason.
    EXPECT_NEAR(after["room"]["items"][27]["position"][0].get<double>(), 1, 0.01) << "the second move happened";
    for (const auto& event : after["analytics"])
        EXPECT_NE(event["name"], "Item_move_Castle1") << "the first-move event is not sent again";
}

TEST_F(DriverTest, TerminatingAScriptQuitsAsAPlayerWould) {
    // In a window (SDL's dummy video) SIGTERM arrives as the window's close request; headless
    // the game's own handler takes it. Either way the run quits and saves.
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "windowed");
        // Both rounds share the test's folder. The log and settings of the first would satisfy the
        // checks of the second, and an old ready.json would let the signal go out before the new
        // run has got anywhere.
        fs::remove_all(dir / "data");
        fs::remove(dir / "ready.json");
        const fs::path script = dir / "long.script";
        std::ofstream(script) << "frames 2\ndump " << P("ready.json") << "\nframes 100000000\n";
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            // The test reads the log for a message, so this run logs at `info` instead of the
            // `warn` that Play uses.
            const std::string data = (dir / "data").string(), file = script.string();
            ::execl(PLAYHOUSE_BINARY, PLAYHOUSE_BINARY, "--log-level", "info", "--data-dir", data.c_str(), "--script",
                    file.c_str(), headless ? "--headless" : "--size=360x640", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Generous limits: they only keep a broken build from hanging the suite.
        auto waitFor = [](auto&& done) {
            for (int i = 0; i < 600; ++i) {
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            return false;
        };
        const bool ready = waitFor([&] { return fs::exists(dir / "ready.json"); });
        ::kill(pid, SIGTERM);
        int status = 0;
        // With WNOHANG the call returns 0 while the game runs and its id once it has ended. That
        // call also reaps it, so the forced kill below must happen only when this one failed.
        const bool exited = waitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
        if (!exited) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(ready);
        ASSERT_TRUE(exited) << "the run ignored SIGTERM";
        // A game that did not handle SIGTERM would be ended by the signal itself, which is no
        // normal exit; this tells the two apart.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ifstream log(dir / "data" / "playhouse.log");
        const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("quitting"), std::string::npos) << text;
        EXPECT_TRUE(fs::exists(dir / "data" / "settings.json"));
    }
}

TEST_F(DriverTest, CastleRoomIsKeptAcrossARestart) {
    // A toy car (item 15) into the basket (item 11), then quit and start again. The test banner
    // would cover the car at the bottom of the screen: the ad network has none for this run.
    // The room opens behind the loading screen, which is gone after about a second.
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "test_ads.json") << R"({"units": {"test/banner": {"result": "no_fill"}}})";
    ASSERT_EQ(Play("frames 80\n"
                   "drag item 15 world 0.25 -4.45 20\n"
                   "frames 5\n"
                   "dump " + P("before.json") + "\nquit\n",
                   "--castle 0"),
              0)
        << errors;
    ASSERT_TRUE(fs::exists(dir / "data" / "Room00.json"));
    ASSERT_EQ(Play("frames 80\ndump " + P("after.json") + "\n", "--castle 0"), 0) << errors;
    const json before = Read("before.json"), after = Read("after.json");
    ASSERT_EQ(before["room"]["index"], 0);
    const json& car = before["room"]["items"][15];
    EXPECT_EQ(car["parent"], 11);
    // The link is stored from both ends, so the basket's list must agree with the car's parent.
    const auto& basketChildren = before["room"]["items"][11]["children"];
    EXPECT_NE(std::find(basketChildren.begin(), basketChildren.end(), json(15)), basketChildren.end());
    // The second run never drags anything, so the parent and the place can only come from the
    // saved room.
    const json& carAfter = after["room"]["items"][15];
    EXPECT_EQ(carAfter["parent"], 11);
    for (int axis = 0; axis < 2; ++axis)
        EXPECT_NEAR(carAfter["position"][axis].get<double>(), car["position"][axis].get<double>(), 1e-3);
    // The room's events among the ad layer's (ad impressions of the banner).
    auto roomEvents = [](const json& dump) {
        std::vector<std::string> names;
        for (const auto& e : dump["analytics"])
            if (e["name"] != "ad_impression") names.push_back(e["name"]);
        return names;
    };
    EXPECT_EQ(roomEvents(before), std::vector<std::string>{"Item_move_Castle1"});
    EXPECT_TRUE(roomEvents(after).empty());  // the first move of this castle was reported already
}

TEST_F(DriverTest, FirstStartSeedsTheStoreAndARestartKeepsIt) {
    const std::string script = "frames 3\ndump " + P("state.json") + "\n";
    ASSERT_EQ(Play(script, "--clock \"2026-05-01 10:00\""), 0) << errors;
    const json first = Read("state.json");
    EXPECT_EQ(first["prefs"]["countFlour"], 3);
    for (int slot = 0; slot < 5; ++slot) {
        // Three of the five flour slots start filled, matching countFlour: slots 0 to 2 give 1,
        // slots 3 and 4 give 0. Ice and candy start empty.
        EXPECT_EQ(first["prefs"]["flour" + std::to_string(slot)], slot < 3 ? 1 : 0);
        EXPECT_EQ(first["prefs"]["ice" + std::to_string(slot)], 0);
        EXPECT_EQ(first["prefs"]["Candy" + std::to_string(slot)], 0);
    }
    EXPECT_EQ(first["prefs"]["nightOrDay"], 0);  // ten in the morning
    // The ad chain ran in order: the SDK started, consent settled, the mediation's first loads.
    EXPECT_EQ(first["adNetwork"]["events"],
              json::array({"ads.init", "ads.ready", "load app_open test/app-open", "request-configuration",
                           "load interstitial test/interstitial/high", "load rewarded test/rewarded/high"}));
    ASSERT_EQ(Play(script, "--clock \"2026-05-01 10:00\""), 0) << errors;
    // The second run has overwritten state.json; `first` was read before that and still holds the
    // old values.
    json second = Read("state.json")["prefs"];
    EXPECT_EQ(second["currentAOA"], 2) << "one more app-open start";
    json expected = first["prefs"];
    // The start counter is the one value meant to differ, so it is taken out of both sides and
    // everything else has to match exactly.
    second.erase("currentAOA");
    expected.erase("currentAOA");
    EXPECT_EQ(second, expected);
    ASSERT_EQ(Play(script, "--clock \"2026-05-01 21:30\""), 0) << errors;
    // Same data folder, later hour: the value has to follow the clock and not stay as it was
    // stored in the morning.
    EXPECT_EQ(Read("state.json")["prefs"]["nightOrDay"], 1);
}

}  // namespace
